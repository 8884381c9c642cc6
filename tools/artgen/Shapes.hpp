#pragma once
#include <vector>

#include "artgen/Image.hpp"

namespace artgen {

// Shapes several drawing files share, so a spike or a glow looks the same on
// every hazard.

// A spike pointing up with its base on row baseY, from x to x + w - 1, tip
// `height` pixels above the base: red body, orange light side, cream tip.
void spikeUp(Image& img, int x, int baseY, int w, int height);

// A soft round glow of colour c (alpha falls off towards radius), drawn under
// what is already there.
void glowUnder(Image& img, double cx, double cy, double radius, Rgba c, int maxAlpha = 120);

// A ramp lookup: t in [0, 1] picks one of the colours.
Rgba rampAt(const std::vector<Rgba>& ramp, double t);

// The colours hazards cool through as they burn out.
const std::vector<Rgba>& fireRamp();

}  // namespace artgen
