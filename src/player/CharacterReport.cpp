#include "player/CharacterReport.hpp"

#include <cstdio>

#include "game/GameController.hpp"
#include "player/Character.hpp"

namespace quorvex {

namespace {
// Enough digits that two runs which differ anywhere in the character's path
// report different positions.
std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", static_cast<double>(value));
    return text;
}
}  // namespace

void addCharacterReportFields(std::map<std::string, std::string>& fields) {
    const GameController* controller = GameController::instance.get();
    const auto* character =
        controller ? dynamic_cast<const Character*>(controller->character.get()) : nullptr;
    if (!character) return;
    const engine::Vec3 p = character->gameObject().position();
    fields["characterX"] = number(p.x);
    fields["characterY"] = number(p.y);
    fields["grounded"] = character->grounded ? "true" : "false";
    fields["deadTimer"] = std::to_string(character->deadTimer);
}

}  // namespace quorvex
