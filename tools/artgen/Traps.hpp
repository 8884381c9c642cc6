#pragma once
#include "artgen/AtlasBuilder.hpp"

namespace artgen {

// Cell-bound hazards: static spikes ("spikes_0"), the icicle and the ice
// mount it breaks from ("icicle.*", "icicle_wall"), the spike trap
// ("trap_spikes.animSprites") and the mine ("mine.*").
void drawTraps(AtlasBuilder& atlas);

}  // namespace artgen
