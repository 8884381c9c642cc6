#pragma once
#include <cstdint>

namespace quorvex {

// Where a room can be left. The sides are split at the middle row: T = upper
// half, B = lower half; BL/BR are openings in the bottom row.
enum class PossibleExits : std::int32_t {
    LT = 0,
    LB = 1,
    RT = 2,
    RB = 3,
    BL = 4,
    BR = 5,
};

}  // namespace quorvex
