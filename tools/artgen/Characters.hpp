#pragma once
#include "artgen/AtlasBuilder.hpp"

namespace artgen {

// The nine runners' frame lists, all on the character template
// ("blue_rodent.<prefix>runSprites" and so on), in the "actors" group.
void drawCharacters(AtlasBuilder& atlas);

}  // namespace artgen
