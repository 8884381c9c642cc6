#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex {

// The game's achievements and their games-service identifiers. Each
// identifier is a service setting ("achievement SCORE_5" and so on) with the
// default below; the one nobody reports has none. Reports are also kept in
// order of arrival for the program's own checks.
class Achievements {
public:
    enum ACHIEVEMENTS : std::int32_t {
        SCORE_5 = 0,
        SCORE_10 = 1,
        SCORE_20 = 2,
        SCORE_30 = 3,
        UNLOCK_A_CHARACTER = 4,
        UNLOCK_ALL_CHARACTERS = 5,
        SCORE_10_ALL_COINS = 6,
        SCORE_10_NO_COIN = 7,
        COLLECT_5_COINS_IN_A_ROOM = 8,
        COMPLETE_25_ROOM_LAYOUTS = 9,
        COMPLETE_50_ROOM_LAYOUTS = 10,
        COMPLETE_100_ROOM_LAYOUTS = 11,
        COMPLETE_157_ROOM_LAYOUTS = 12,
    };

    static constexpr std::size_t COUNT = 13;
    // The enumeration's names, by value.
    static constexpr std::array<std::string_view, COUNT> NAMES{
        "SCORE_5",
        "SCORE_10",
        "SCORE_20",
        "SCORE_30",
        "UNLOCK_A_CHARACTER",
        "UNLOCK_ALL_CHARACTERS",
        "SCORE_10_ALL_COINS",
        "SCORE_10_NO_COIN",
        "COLLECT_5_COINS_IN_A_ROOM",
        "COMPLETE_25_ROOM_LAYOUTS",
        "COMPLETE_50_ROOM_LAYOUTS",
        "COMPLETE_100_ROOM_LAYOUTS",
        "COMPLETE_157_ROOM_LAYOUTS",
    };
    static constexpr std::string_view ID_KEY_PREFIX = "achievement ";
    // "quorvex_" and the name in lower case; empty for SCORE_10_NO_COIN.
    static std::string defaultIdentifier(ACHIEVEMENTS id);
    // The games-service identifiers, indexed by the enumeration.
    static std::array<std::string, COUNT> achievements();

    // Reports the achievement complete to the games service. Writes no log line: the callers that
    // want one write it themselves.
    static void report(ACHIEVEMENTS id);
    static const std::vector<ACHIEVEMENTS>& reported();
    static void clearReported();
};

}  // namespace quorvex
