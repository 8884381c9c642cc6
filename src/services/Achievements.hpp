#pragma once
#include <cstdint>
#include <vector>

namespace quorvex {

// The game's achievements. Reports are kept in order of arrival until the
// platform's games service takes them over.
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

    // Marks the achievement complete. Writes no log line: the callers that
    // want one write it themselves.
    static void report(ACHIEVEMENTS id);
    static const std::vector<ACHIEVEMENTS>& reported();
    static void clearReported();
};

}  // namespace quorvex
