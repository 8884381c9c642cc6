#pragma once
#include "artgen/AtlasBuilder.hpp"

namespace artgen {

// Backdrop pieces of both themes with their mirrored partners:
// theme 1 "controller.backgroundSprites" (back_1..back_12, a cool blue-grey
// machine hall), theme 2 "controller.background2Sprites" (b2_1..b2_12, warm
// old brick with moss) and its decals "controller.background2StampsSprites"
// (b2_stamp_1..b2_stamp_8). Piece 1 of each theme is the plain repeating
// backdrop; every variation keeps its edges so it tiles with it.
void drawBackdrops(AtlasBuilder& atlas);

}  // namespace artgen
