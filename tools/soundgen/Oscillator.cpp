#include "soundgen/Oscillator.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

namespace {

// Polynomial band-limited step: rounds off the jump of a square or saw edge
// over one sample either side, which removes most of the aliasing whine that
// naive edges give at high pitches.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

}  // namespace

Oscillator::Oscillator(Wave wave, unsigned seed) : wave_(wave), noise_(seed) {
    held_ = 2.0 * noise_() / std::minstd_rand::max() - 1;
}

double Oscillator::next(double freq, double duty) {
    const double dt = std::min(freq / kSampleRate, 0.5);
    double value = 0;
    switch (wave_) {
        case Wave::Square: {
            value = (phase_ < duty ? 1.0 : -1.0) + polyBlep(phase_, dt) -
                    polyBlep(std::fmod(phase_ + 1 - duty, 1.0), dt);
            value -= 2 * duty - 1;
            break;
        }
        case Wave::Saw:
            value = 2 * phase_ - 1 - polyBlep(phase_, dt);
            break;
        case Wave::Triangle:
            value = 1 - 4 * std::abs(phase_ - 0.5);
            break;
        case Wave::Sine:
            value = std::sin(2 * std::numbers::pi * phase_);
            break;
        case Wave::Noise:
            value = held_;
            break;
    }
    const double before = phase_;
    phase_ += freq / kSampleRate;
    const bool newHalf = std::floor(phase_ * 2) != std::floor(before * 2) || dt >= 0.5;
    phase_ -= std::floor(phase_);
    if (wave_ == Wave::Noise && newHalf) {
        held_ = 2.0 * noise_() / std::minstd_rand::max() - 1;
    }
    return value;
}

}  // namespace soundgen
