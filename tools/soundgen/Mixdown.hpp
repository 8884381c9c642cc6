#pragma once
#include <cstddef>
#include <vector>

namespace soundgen {

// Every clip leaves the generator with this peak (-1 dBFS), so that the
// volumes the game passes are the only difference in loudness between clips.
constexpr double kTargetPeak = 0.891;

// Folds the samples past `length` back over the start with an equal-power
// crossfade and cuts them off: the loop then runs from sample length-1
// straight into what followed it when rendered. For sustained sounds (noise,
// drones) whose state at the end cannot match the start.
void crossfadeLoop(std::vector<double>& samples, size_t length);

// Adds the samples past `length` onto the start and cuts them off, which is
// how a looping player sounds notes still ringing at the loop point.
void wrapLoop(std::vector<double>& samples, size_t length);

// Scales the samples so that the largest magnitude is `peak`; silence stays silent.
void normalise(std::vector<double>& samples, double peak = kTargetPeak);

}  // namespace soundgen
