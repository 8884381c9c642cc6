#pragma once

namespace soundgen {

// A two-pole state-variable filter (trapezoidal form), stable while its
// cutoff sweeps, which the effects do all the time.
class Filter {
public:
    enum class Mode { LowPass, HighPass };
    explicit Filter(Mode mode) : mode_(mode) {}
    // `cutoff` in Hz; `resonance` 0..1 raises the peak at the cutoff.
    double process(double in, double cutoff, double resonance);

private:
    Mode mode_;
    double ic1_ = 0;
    double ic2_ = 0;
};

}  // namespace soundgen
