#pragma once
#include "artgen/AtlasBuilder.hpp"

namespace artgen {

// Harmless animated scenery in calm, cool colours: the ceiling camera
// ("camera.animSprites", frame 0 looking down-right at 30 degrees, each frame
// 10 degrees further round to down-left), the neon star ("neon_star.
// animSprites", frame 5 steadily lit) and the eight props of the general
// animation ("SimpleAnim.lightSprites" and the rest).
void drawDecorations(AtlasBuilder& atlas);

}  // namespace artgen
