#pragma once
#include <array>
#include <cstdint>

namespace quorvex {

// Unlock prices in coins by character id; the character panel charges
// them and the score panel announces the first one the player can afford.
inline constexpr std::array<std::int32_t, 9> characterCosts{0,   20,  60,   150, 250,
                                                            400, 750, 1250, 2000};

}  // namespace quorvex
