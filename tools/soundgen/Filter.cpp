/*
 * Filters one sample per call, carrying two state values between calls, so each signal needs its
 * own Filter and its samples in order.
 */
#include "soundgen/Filter.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "soundgen/Patch.hpp"

namespace soundgen {

namespace {
constexpr double kMinCutoff = 10;                  // Hz
constexpr double kMaxCutoff = 0.45 * kSampleRate;  // Hz, safely below Nyquist
constexpr double kButterworthQ = 0.7071;
constexpr double kMaxExtraQ = 8;  // Q added at full resonance
}  // namespace

double Filter::process(double in, double cutoff, double resonance) {
    // Keeps the tangent below finite and positive, whatever the cutoff sweep asks for.
    const double fc = std::clamp(cutoff, kMinCutoff, kMaxCutoff);
    const double g = std::tan(std::numbers::pi * fc / kSampleRate);
    // Damping falls as resonance rises: about 1.41 at 0 and 0.115 at 1.
    const double k = 1 / (kButterworthQ + kMaxExtraQ * resonance);
    const double a1 = 1 / (1 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = in - ic2_;
    const double v1 = a1 * ic1_ + a2 * v3;
    const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    return mode_ == Mode::LowPass ? v2 : in - k * v1 - v2;
}

}  // namespace soundgen
