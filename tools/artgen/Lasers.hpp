#pragma once
#include "artgen/AtlasBuilder.hpp"

namespace artgen {

// Laser emitters and their shared beam: the wall emitter ("wall_laser.sprites",
// firing along +x at rotation 0), the rotating pivot ("rotating_laser.sprites",
// nozzle up in frame 0, each frame 8 degrees further anticlockwise), the beam
// ("laser_beam.sprites": 16 pixels long from its origin at the left end) and
// the spark where it hits ("laser_beam.sparkSprites").
void drawLasers(AtlasBuilder& atlas);

}  // namespace artgen
