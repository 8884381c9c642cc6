#pragma once
#include <string_view>
#include <vector>

#include "soundgen/Patch.hpp"

namespace soundgen {

// A sound effect record: effect keys at the top, then one "[layer]" section
// per patch, all mixed from time zero (each layer has its own delay).
//   loop = yes        the clip is a seamless loop of `length` seconds
//   length = 2.0      loop length; a one-shot lasts until its last layer fades
//   crossfade = 0.3   for loops: seconds folded over the start
struct Effect {
    std::vector<Patch> layers;
    bool loop = false;
    double length = 0;
    double crossfade = 0.25;

    static Effect parse(std::string_view text);  // throws RecordError
    std::vector<double> render() const;
};

}  // namespace soundgen
