#pragma once
#include "artgen/AtlasBuilder.hpp"

namespace artgen {

// The score, continue, settings and high-score panels: their buttons (up and
// down sprites), labels and animations. Group "ui".
void drawPanels(AtlasBuilder& atlas);

}  // namespace artgen
