#pragma once
#include "artgen/AtlasBuilder.hpp"

namespace artgen {

// The 31 auto-tiling wall pieces and their mirrored partners
// ("controller.tileSprites", "controller.tileFlippedSprites"). Walls look the
// same in both themes; the themes differ by backdrop.
void drawWalls(AtlasBuilder& atlas);

}  // namespace artgen
