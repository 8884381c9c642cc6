#include "game/GameReport.hpp"

#include "game/GameController.hpp"
#include "game/Persistent.hpp"

namespace quorvex {

namespace {
// Room names are plain identifiers, but a report must stay valid JSON whatever
// a level file is called.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
    return out + "\"";
}
}  // namespace

void addGameReportFields(std::map<std::string, std::string>& fields) {
    const Persistent* run = Persistent::instance.get();
    const GameController* controller = GameController::instance.get();
    fields["score"] = std::to_string(run ? run->score : 0);
    fields["bestScore"] = std::to_string(GameController::bestScore);
    fields["totalCoins"] = std::to_string(GameController::totalCoins);
    fields["nRoomsSinceRestarted"] =
        std::to_string(controller ? controller->nRoomsSinceRestarted : 0);
    fields["roomId"] = quoted(controller && controller->currentRoom
                                  ? GameController::getRoomId(*controller->currentRoom)
                                  : std::string());
    fields["currentPanelId"] =
        std::to_string(controller ? controller->currentPanelId() : PanelHost::NONE);
}

}  // namespace quorvex
