#pragma once
#include <vector>

#include "artgen/Image.hpp"

namespace artgen {

// A burst of particles simulated frame by frame: debris, sparks, smoke puffs
// and explosions are all this with different numbers. Particles start near
// the centre of the canvas, fly out at a random angle within the spread, slow
// by drag, fall by gravity, and cool through `ramp` as they age (first colour
// when fresh, last when about to die).
struct BurstSettings {
    int width = 32, height = 32;        // canvas, pixels
    double originX = -1, originY = -1;  // start point; -1 = canvas centre
    int count = 12;
    int frames = 12;
    double minSpeed = 0.5, maxSpeed = 2.0;  // pixels per frame
    double angle = 0, spread = 360;         // degrees; 0 = right, 90 = up
    double drag = 0.9;                      // speed kept per frame
    double gravity = 0;                     // pixels per frame per frame, downwards
    double startRadius = 0;                 // random start offset, pixels
    double minLife = 0.6, maxLife = 1.0;    // share of the frames a particle lives
    double size = 1, endSize = 1;           // radius in pixels, fresh and old
    bool streaks = false;                   // draw a line back along the motion
    std::vector<Rgba> ramp;                 // empty: hot sparks, cream to red
    int seed = 1;
};

std::vector<Image> burst(const BurstSettings& settings);

}  // namespace artgen
