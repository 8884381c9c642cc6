#pragma once
#include "artgen/AtlasBuilder.hpp"

namespace artgen {

// The wall cannon ("tile_cannon_0.animSprites", muzzle pointing left at
// rotation 0, the way it fires) and its bullet ("bullet_anim.animSprites",
// flying left along its own negative x axis: flight frames 0-15, burst 16-32).
void drawCannons(AtlasBuilder& atlas);

}  // namespace artgen
