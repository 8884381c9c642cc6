/*
 * Supplies the figure's key poses, from small tables or fixed values, and turns one picture into a
 * four-frame tumble.
 */
#include "artgen/CharacterPoses.hpp"

#include <array>

namespace artgen {

Pose jumpPose(int i) {
    // Take-off stretch, one knee up, tuck, hold the tuck.
    static constexpr std::array<Pose, kJumpFrames> poses{{
        {-1, 0, -2, 0, 0, 0, -3, -3, 5, -2, 1},
        {-2, 0, -2, 1, 2, 3, -4, -1, 6, -3, 1},
        {-2, 0, 0, 3, 2, 4, -4, 0, 5, -1, 1},
        {-2, 0, -1, 2, 3, 4, -4, -1, 6, -2, 1},
    }};
    // at() throws for an index outside the table instead of reading past it.
    return poses.at(i);
}

Pose fallPose(int i) {
    // From the top of the arc into arms-up falling, legs reaching down.
    static constexpr std::array<Pose, kFallFrames> poses{{
        {-1, 0, -2, 1, 1, 2, -4, 0, 6, 0, 1},
        {-1, 0, -2, 1, 1, 1, -5, -2, 7, -1, 1},
        {0, 0, -1, 0, 1, 1, -5, -4, 8, -3, 1},
        {0, 0, -2, 0, 2, 1, -4, -5, 8, -4, 1},
    }};
    return poses.at(i);
}

Pose hurtPose() { return {-1, 0, -4, 2, 3, 2, -6, -5, 7, 1, 1, true}; }

Pose sealPose() { return {0, 0, -2, 0, 1, 0, 1, -1, 1, -1, 0}; }

Pose crouchPose(int depth) {
    // Depth 0 gives down 2, and depth 2 gives 0.
    const int down = 2 - depth;
    return {down, 0, -3, 0, 2, 0, -3, 1 - down, 3, 1 - down, 1};
}

std::vector<Frame> spinFrames(const Image& img, float pivotX, float pivotY) {
    std::vector<Frame> out;
    // The same pivot serves all four turns, so it stays on the same spot of the picture only if
    // that is square and the pivot is its centre.
    for (int q = 0; q < 4; ++q) out.push_back({img.rotatedQuarter(q), pivotX, pivotY, {}});
    return out;
}

}  // namespace artgen
