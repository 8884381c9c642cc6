#pragma once
#include <string_view>

#include "artgen/Image.hpp"

namespace artgen {

// A 3x5 pixel font for labels on contact sheets and debug pictures. Letters
// are drawn in one case; unknown characters draw as a small box.
class TinyFont {
public:
    static constexpr int kGlyphWidth = 3, kGlyphHeight = 5, kAdvance = 4;  // pixels

    static void draw(Image& target, int x, int y, std::string_view text, Rgba colour);
    static int width(std::string_view text) { return static_cast<int>(text.size()) * kAdvance; }
};

}  // namespace artgen
