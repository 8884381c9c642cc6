#pragma once
#include <filesystem>
#include <vector>

#include "artgen/AtlasBuilder.hpp"

namespace artgen {

// A picture of one atlas group for people: every frame list in rows under its
// name and length, then every single sprite with its name. Frames sit on a
// checkerboard so transparency shows, with the pivot marked by one magenta
// pixel; empty frames show as a small crossed box.
class ContactSheet {
public:
    // The sheet of a group, cut into pages of about kPageHeight pixels.
    static std::vector<Image> render(const AtlasGroup& group);
    // <group>-1.png, <group>-2.png ... per group, enlarged `scale` times with
    // square pixels.
    static void writeAll(const AtlasBuilder& atlas, const std::filesystem::path& dir, int scale);

    static constexpr int kSheetWidth = 520;  // art pixels before scaling
    static constexpr int kPageHeight = 330;  // art pixels before scaling
    static constexpr int kGap = 2;           // pixels between frames
};

}  // namespace artgen
