#pragma once
#include <array>
#include <filesystem>
#include <string>

#include "artgen/PixelSources.hpp"

namespace artgen {

// The application icon the desktop shows: the first character's head and
// shoulders, drawn from his own key drawings, in front of a room's wall.
class AppIcon {
public:
    static constexpr int kSize = 16;  // art pixels, each side
    // The hicolor sizes, in screen pixels: whole multiples of the drawing, so
    // every art pixel stays a sharp square.
    static constexpr std::array<int, 7> kSizes{16, 32, 48, 64, 128, 256, 512};

    static Image draw(PixelSources& src);
    // The drawing as SVG: one square per run of same-coloured pixels in a row,
    // on a kSize grid that scales to any size.
    static std::string svg(const Image& image);
    // <dir>/<n>x<n>/apps/<name>.png for each of kSizes and
    // <dir>/scalable/apps/<name>.svg: the layout of an icon theme's folder.
    static void writeAll(PixelSources& src, const std::filesystem::path& dir,
                         const std::string& name);
};

}  // namespace artgen
