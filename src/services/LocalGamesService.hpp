#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex {

// The games service of a desktop: one local player, always signed in once
// sign-in has run, whose leaderboard entries and completed achievements are
// kept in the settings store on this machine.
class LocalGamesService {
public:
    // A board keeps this many of the best scores, best first.
    static constexpr std::size_t BOARD_SIZE = 10;
    // Settings keys, followed by the board's or the achievement's identifier.
    static constexpr std::string_view BOARD_KEY = "leaderboard ";
    static constexpr std::string_view ACHIEVEMENT_KEY = "achievement ";

    static void signIn();
    static bool signedIn();
    static void submitScore(std::string_view boardId, std::int64_t score);
    static std::vector<std::int64_t> scores(std::string_view boardId);
    // An empty identifier names nothing and is ignored.
    static void reportAchievement(std::string_view achievementId);
    static bool completed(std::string_view achievementId);
    static void signOut();  // tests
};

}  // namespace quorvex
