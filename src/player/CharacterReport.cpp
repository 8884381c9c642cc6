/*
 * Adds the character's state to the report by finding it through the running GameController;
 * without a controller or a Character the map stays as it was.
 */
#include "player/CharacterReport.hpp"

#include "engine/Json.hpp"
#include "game/GameController.hpp"
#include "player/Character.hpp"

namespace quorvex {

void addCharacterReportFields(std::map<std::string, std::string>& fields) {
    const GameController* controller = GameController::instance.get();
    const auto* character =
        controller ? dynamic_cast<const Character*>(controller->character.get()) : nullptr;
    if (!character) return;
    const engine::Vec3 p = character->gameObject().position();
    fields["characterX"] = engine::jsonNumber(p.x);
    fields["characterY"] = engine::jsonNumber(p.y);
    fields["grounded"] = character->grounded ? "true" : "false";
    fields["deadTimer"] = std::to_string(character->deadTimer);
    // Goes through jsonString() because the values are raw JSON and this one is text, unlike the
    // numbers and booleans around it.
    fields["deathCause"] = engine::jsonString(character->deathCause);
    fields["character"] = std::to_string(character->character);
}

}  // namespace quorvex
