#pragma once
#include "artgen/AtlasBuilder.hpp"

namespace artgen {

// The 31 auto-tiling wall pieces and their mirrored partners
// ("controller.tileSprites", "controller.tileFlippedSprites"). Walls look the
// same in both themes; the themes differ by backdrop.
void drawWalls(AtlasBuilder& atlas);

// Which sides of a wall piece touch open space, decoded from its number
// (1..31) by the level tools' auto-tiling rule.
struct WallSides {
    bool openUp = false, openRight = false, openDown = false, openLeft = false;
    // Inner corners: the diagonal neighbour is open while both sides are wall.
    bool notchUpLeft = false, notchUpRight = false, notchDownRight = false, notchDownLeft = false;
};
WallSides wallSides(int piece);

// The steel fill shared by wall pieces and the objects that sit in walls, so
// they join without a seam. Periodic in 16 pixels.
Image wallFill();

}  // namespace artgen
