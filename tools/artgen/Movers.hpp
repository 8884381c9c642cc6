#pragma once
#include "artgen/AtlasBuilder.hpp"

namespace artgen {

// Objects that travel along paths and are centred on their cell: the hover
// platforms ("moving_tile", "moving_tile_corner", "moving_tile_corner_flip" and
// their shared thruster "moving_tile.flameSprites"), the five crushing blocks
// ("squash_block1".."5" and their ".eyeSprites") and the two crushing lasers
// ("squash_laser1.sprites" horizontal, "squash_laser2.sprites" vertical).
void drawMovers(AtlasBuilder& atlas);

}  // namespace artgen
