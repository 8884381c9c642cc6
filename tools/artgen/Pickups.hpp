#pragma once
#include "artgen/AtlasBuilder.hpp"

namespace artgen {

// The friendly and the treacherous small objects: coin, spring, door,
// crumbling tile, cloud platform and the two standalone blocks
// ("extra_tile1", "extra_tile2").
void drawPickups(AtlasBuilder& atlas);

}  // namespace artgen
