#pragma once
#include <map>
#include <string>

namespace quorvex {

// The game's keys of the program's --report JSON, as raw JSON values:
// "score", "bestScore", "totalCoins", "nRoomsSinceRestarted", "roomId" and
// "currentPanelId". Later keys are added, never renamed.
void addGameReportFields(std::map<std::string, std::string>& fields);

}  // namespace quorvex
