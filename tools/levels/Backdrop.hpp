#pragma once
#include <functional>
#include <string>

#include "levels/CompiledLevel.hpp"

namespace levels {

// Lays out the automatic backdrop of a theme: the plain piece with
// variations sprinkled in so no two neighbours repeat one, and in theme 2 a
// few decals on open wall space inside the visible rows. The layout is a
// pure function of the room's name, so a rebuild gives the same room.
class Backdrop {
public:
    static constexpr int PIECE_COUNT = 12;  // back_1..back_12, b2_1..b2_12
    static constexpr int STAMP_COUNT = 8;   // b2_stamp_1..b2_stamp_8

    static std::string pieceName(int theme, int number);
    static std::string stampName(int number);

    // Fills every cell of `back` that is still empty and for which `wanted`
    // is true. `open(x, y)` tells where no wall hides a decal.
    static void fill(CompiledLevel::Layer& back, int theme, const std::string& roomName,
                     const std::function<bool(int, int)>& wanted,
                     const std::function<bool(int, int)>& open);
};

}  // namespace levels
