#pragma once
#include <filesystem>

#include "artgen/AtlasBuilder.hpp"

namespace artgen {

// A picture of one atlas group for people: every frame list in rows under its
// name and length, then every single sprite with its name. Frames sit on a
// checkerboard so transparency shows, with the pivot marked by one magenta
// pixel; empty frames show as a small crossed box.
class ContactSheet {
public:
    static Image render(const AtlasGroup& group);
    // One <group>.png per group, enlarged `scale` times with square pixels.
    static void writeAll(const AtlasBuilder& atlas, const std::filesystem::path& dir, int scale);

    static constexpr int kSheetWidth = 1000;  // art pixels before scaling
    static constexpr int kGap = 2;            // pixels between frames
};

}  // namespace artgen
