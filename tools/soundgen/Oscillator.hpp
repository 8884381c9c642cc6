#pragma once
#include <random>

#include "soundgen/Patch.hpp"

namespace soundgen {

// One band-limited oscillator. Values lie in about -1..1 with no DC, so that
// an envelope on a narrow pulse does not thump.
class Oscillator {
public:
    Oscillator(Wave wave, unsigned seed);
    // The next sample at `freq` Hz; `duty` only matters for the square.
    double next(double freq, double duty);

private:
    Wave wave_;
    double phase_ = 0;  // 0..1 within the current period
    double held_ = 0;   // current noise value
    std::minstd_rand noise_;
};

}  // namespace soundgen
