/*
 * Keeps the local player's scores and achievements in the settings store, one entry per board or
 * achievement under a prefixed key. Submitting reads a board's list back, adds the score, trims it
 * and saves it whole, so no copy is held in memory. Writing needs a signed-in player; reading does
 * not.
 */
#include "services/LocalGamesService.hpp"

#include <algorithm>
#include <functional>

#include "engine/Settings.hpp"
#include "engine/Text.hpp"

namespace quorvex {

namespace {
// The flag lives in memory only, so each run of the program starts signed out.
bool& signedInFlag() {
    static bool flag = false;
    return flag;
}

std::string boardKey(std::string_view boardId) {
    return std::string(LocalGamesService::BOARD_KEY) + std::string(boardId);
}

// Sorting has to come first, since the resize cuts from the end and must drop the lowest scores.
// Equal scores keep their separate places.
void keepBest(std::vector<std::int64_t>& list) {
    std::sort(list.begin(), list.end(), std::greater<>());
    if (list.size() > LocalGamesService::BOARD_SIZE) list.resize(LocalGamesService::BOARD_SIZE);
}
}  // namespace

void LocalGamesService::signIn() { signedInFlag() = true; }

bool LocalGamesService::signedIn() { return signedInFlag(); }

void LocalGamesService::signOut() { signedInFlag() = false; }

std::vector<std::int64_t> LocalGamesService::scores(std::string_view boardId) {
    // Stored as decimal numbers separated by commas; anything else is skipped.
    std::vector<std::int64_t> list;
    const std::string text = engine::Settings::getString(boardKey(boardId));
    std::string_view rest = text;
    while (!rest.empty()) {
        // Without a further comma the field runs to the end of the text. "300, 250,x" yields 300
        // and 250.
        const std::size_t comma = std::min(rest.find(','), rest.size());
        if (const auto n = engine::parseNumber<std::int64_t>(engine::trim(rest.substr(0, comma))))
            list.push_back(*n);
        // Skips the comma too, but is capped at the length left, since removing more than that
        // from a view is undefined.
        rest.remove_prefix(std::min(comma + 1, rest.size()));
    }
    keepBest(list);
    return list;
}

void LocalGamesService::submitScore(std::string_view boardId, std::int64_t score) {
    if (!signedIn()) return;
    std::vector<std::int64_t> list = scores(boardId);
    list.push_back(score);
    keepBest(list);
    std::string text;
    for (std::int64_t s : list) {
        if (!text.empty()) text += ',';
        text += std::to_string(s);
    }
    engine::Settings::setString(boardKey(boardId), text);
    engine::Settings::save();
}

void LocalGamesService::reportAchievement(std::string_view achievementId) {
    if (!signedIn() || achievementId.empty()) return;
    engine::Settings::setInt(std::string(ACHIEVEMENT_KEY) + std::string(achievementId), 1);
    engine::Settings::save();
}

bool LocalGamesService::completed(std::string_view achievementId) {
    return !achievementId.empty() &&
           engine::Settings::getInt(std::string(ACHIEVEMENT_KEY) + std::string(achievementId)) != 0;
}

}  // namespace quorvex
