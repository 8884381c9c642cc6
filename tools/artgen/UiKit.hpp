#pragma once
#include <string>
#include <string_view>

#include "artgen/AtlasBuilder.hpp"

namespace artgen {

// Shared pieces of the interface drawings: text in the glyph sheet's letters,
// bevelled plates, buttons and pictograms.
namespace ui {

inline constexpr int kGlyphHeight = 8;   // rows of every glyph in ui/font.txt
inline constexpr int kSpaceAdvance = 6;  // pixels a space moves the pen

// The characters of the glyph sheet, in sheet order, as grid names of
// ui/font.txt (the four symbols are spelled out).
const std::vector<std::string>& glyphNames();
// The grid of one upper-case letter, digit or '.' ',' of the sheet.
const Image& glyph(PixelSources& src, char c);

// A line of text laid out as the game lays out strings (advance = ink + 1,
// spaces 6), each glyph scaled `scale` times, in `fill`, with a one-pixel
// `outline` around it when that is opaque.
Image text(PixelSources& src, std::string_view s, Rgba fill, Rgba outline = pal::INK,
           int scale = 1);

// A pictogram of ui/icons.txt, outlined.
Image icon(PixelSources& src, std::string_view name, Rgba outline = pal::INK);
// Integer nearest-neighbour enlargement.
Image enlarged(const Image& img, int factor);

// A rounded plate with a light top edge and a dark lower lip.
Image plate(int w, int h, Rgba face, Rgba light, Rgba dark);

// Colours of a button face.
struct Tone {
    Rgba face, light, dark;
};
inline constexpr Tone kBlue{pal::SKY, pal::CYAN, pal::BLUE};
inline constexpr Tone kGreen{pal::GREEN, pal::LIME, pal::MOSS};
inline constexpr Tone kRed{pal::RED, pal::ORANGE, pal::BLOOD};
inline constexpr Tone kGold{pal::GOLD, pal::CREAM, pal::ORANGE};
inline constexpr Tone kGrey{pal::SILVER, pal::WHITE, pal::STEEL};
inline constexpr Tone kPurple{pal::LILAC, pal::WHITE, pal::PURPLE};

// Adds "<name>_up" and "<name>_down" (centre pivots): a plate of `tone` with
// `content` centred on it; held down, the face sinks 2 pixels onto its lip.
void button(AtlasGroup& g, const std::string& name, int w, int h, Tone tone, const Image& content);

}  // namespace ui
}  // namespace artgen
