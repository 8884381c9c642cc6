#pragma once
#include "artgen/AtlasBuilder.hpp"

namespace artgen {

// Effects the character drives (death burst, landing puff, wall impact, magnet
// field, the lost skateboard, the knight's armour, the ninja's smoke and sign),
// on the character template in the "actors" group.
void drawCharacterEffects(AtlasBuilder& atlas);

}  // namespace artgen
