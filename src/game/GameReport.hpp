#pragma once
#include <map>
#include <string>

namespace quorvex {

// The game's keys of the program's --report JSON, as raw JSON values:
// "score", "bestScore", "totalCoins", "nRoomsSinceRestarted", "roomId",
// "currentPanelId" with its name in "panel", "roomObjects" (every object of
// the current room that acts, in build order: template name, world x and y,
// rotation in degrees, active) and "bullets" (active ones). Later keys are
// added, never renamed.
void addGameReportFields(std::map<std::string, std::string>& fields);

}  // namespace quorvex
