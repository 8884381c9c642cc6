/*
 * Turns one letter of a text pixel grid into its palette colour by searching a fixed compile-time
 * table; it keeps no state.
 */
#include "artgen/Palette.hpp"

#include <array>
#include <utility>

namespace artgen {

std::optional<Rgba> colourForLetter(char letter) {
    static constexpr std::array<std::pair<char, Rgba>, 29> table{{
        {'.', pal::CLEAR}, {' ', pal::CLEAR},  {'k', pal::INK},    {'K', pal::SHADOW},
        {'g', pal::STEEL}, {'G', pal::SILVER}, {'w', pal::WHITE},  {'n', pal::NAVY},
        {'b', pal::BLUE},  {'B', pal::SKY},    {'c', pal::CYAN},   {'t', pal::DEEP_TEAL},
        {'T', pal::TEAL},  {'e', pal::MOSS},   {'E', pal::GREEN},  {'l', pal::LIME},
        {'r', pal::BLOOD}, {'R', pal::RED},    {'o', pal::ORANGE}, {'y', pal::GOLD},
        {'Y', pal::CREAM}, {'m', pal::UMBER},  {'M', pal::BROWN},  {'q', pal::BRICK},
        {'s', pal::TAN},   {'S', pal::SKIN},   {'p', pal::PURPLE}, {'P', pal::MAGENTA},
        {'v', pal::LILAC},
    }};
    // Case matters: 'k' gives INK while 'K' gives SHADOW. A linear scan is enough for 29 entries.
    for (const auto& [l, c] : table) {
        if (l == letter) return c;
    }
    // Kept distinct from CLEAR, so a caller can tell a mistyped letter from a transparent pixel.
    return std::nullopt;
}

}  // namespace artgen
