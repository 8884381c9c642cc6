#pragma once
#include "artgen/AtlasBuilder.hpp"

namespace artgen {

// The creatures: the walker ("enemy1.*": three variants, the third a charger
// with its calm, charging and turning frames), the hopper ("hopper.*") and the
// background welder figure ("wielder.sprites"). Walkers and hoppers face left
// at scale +1 (the game flips them to walk right) and are centred on their
// cell with their feet on its floor.
void drawEnemies(AtlasBuilder& atlas);

}  // namespace artgen
