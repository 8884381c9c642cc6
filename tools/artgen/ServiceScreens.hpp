#pragma once
#include "artgen/AtlasBuilder.hpp"

namespace artgen {

// The buttons of the screens the desktop's platform services show over the
// game (leaderboard, achievements, advert, exit question): group "ui".
void drawServiceScreens(AtlasBuilder& atlas);

}  // namespace artgen
