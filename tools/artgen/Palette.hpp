#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace artgen {

// One art pixel. Alpha is either 0 or 255 everywhere except in soft glows and
// fades, where it may take the values in between.
struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba&, const Rgba&) = default;
    bool opaque() const { return a != 0; }
    Rgba withAlpha(std::uint8_t alpha) const { return {r, g, b, alpha}; }
};

// The one palette every sprite is drawn from. Each colour has a letter so that
// pixel sources (text grids in assets/art/) can name it; '.' is transparent.
// Hazards use the warm rows (reds, oranges, yellows), scenery the cool rows.
namespace pal {
inline constexpr Rgba CLEAR{0, 0, 0, 0};
inline constexpr Rgba INK{26, 20, 35, 255};        // k  outlines, deepest shadow
inline constexpr Rgba SHADOW{59, 49, 71, 255};     // K  dark grey-violet
inline constexpr Rgba STEEL{107, 106, 122, 255};   // g  mid grey
inline constexpr Rgba SILVER{166, 168, 184, 255};  // G  light grey
inline constexpr Rgba WHITE{242, 240, 232, 255};   // w
inline constexpr Rgba NAVY{31, 42, 74, 255};       // n  theme-1 depth
inline constexpr Rgba BLUE{46, 79, 138, 255};      // b
inline constexpr Rgba SKY{79, 134, 198, 255};      // B
inline constexpr Rgba CYAN{143, 211, 240, 255};    // c  glass, ice, cold light
inline constexpr Rgba DEEP_TEAL{30, 77, 79, 255};  // t
inline constexpr Rgba TEAL{58, 140, 122, 255};     // T
inline constexpr Rgba MOSS{47, 90, 42, 255};       // e  theme-2 growth
inline constexpr Rgba GREEN{95, 168, 58, 255};     // E
inline constexpr Rgba LIME{180, 224, 90, 255};     // l
inline constexpr Rgba BLOOD{122, 30, 38, 255};     // r  hazard shade
inline constexpr Rgba RED{214, 58, 58, 255};       // R  hazard
inline constexpr Rgba ORANGE{240, 122, 42, 255};   // o  hazard glow
inline constexpr Rgba GOLD{247, 201, 62, 255};     // y  coins, sparks
inline constexpr Rgba CREAM{255, 241, 160, 255};   // Y  hottest highlight
inline constexpr Rgba UMBER{74, 42, 34, 255};      // m  theme-2 depth
inline constexpr Rgba BROWN{138, 79, 51, 255};     // M
inline constexpr Rgba BRICK{163, 85, 59, 255};     // q
inline constexpr Rgba TAN{217, 160, 102, 255};     // s  skin shade, stone light
inline constexpr Rgba SKIN{240, 200, 160, 255};    // S
inline constexpr Rgba PURPLE{90, 58, 138, 255};    // p
inline constexpr Rgba MAGENTA{212, 90, 160, 255};  // P
inline constexpr Rgba LILAC{154, 122, 214, 255};   // v
}  // namespace pal

// The colour a pixel-source letter names; '.' and ' ' are transparent, an
// unknown letter yields nothing.
std::optional<Rgba> colourForLetter(char letter);

}  // namespace artgen
