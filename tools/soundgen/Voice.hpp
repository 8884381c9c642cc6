#pragma once
#include <vector>

#include "soundgen/Patch.hpp"

namespace soundgen {

// One use of a patch: when it starts, and what the caller overrides.
struct Note {
    double start = 0;     // seconds into the mix
    double freq = 0;      // Hz; 0 = the patch's own pitch
    double sustain = -1;  // seconds; below 0 = the patch's own sustain
    double gain = 1;
};

// Adds every strike of `patch` for `note` into `mix` (samples at kSampleRate);
// whatever would fall past the end of `mix` is dropped.
void renderPatch(const Patch& patch, const Note& note, std::vector<double>& mix);

}  // namespace soundgen
