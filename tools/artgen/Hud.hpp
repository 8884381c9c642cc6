#pragma once
#include "artgen/AtlasBuilder.hpp"

namespace artgen {

// In-game interface: the glyph sheet and digit sets, coin counter icon, best
// label, level tick, pause button and menu, popup frame and dark layer,
// transition overlay and loading animation, the swipe tutorial. Group "ui".
void drawHud(AtlasBuilder& atlas);

}  // namespace artgen
