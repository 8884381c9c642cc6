#pragma once
#include "artgen/AtlasBuilder.hpp"

namespace artgen {

// The rolling spike ball ("spike_ball.sprites", rolling right; its floor
// sparks "spike_ball.sparkSprites" fly back to the left), the ball tunnel
// (mouth lid "spikeball_tunnel_mouth.sprites" closed 0 to open 6, opening
// downwards at rotation 0, and pieces "spikeball_tunnel1".."3") and the warp
// pipes ("warp_pipe1".."4", mouth facing right at rotation 0).
void drawSpikeBalls(AtlasBuilder& atlas);

}  // namespace artgen
