/*
 * Finishes rendered clips in place, by closing loops or scaling to a peak.
 */
#include "soundgen/Mixdown.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

void crossfadeLoop(std::vector<double>& samples, size_t length) {
    // The inner min keeps the unsigned subtraction from wrapping when the clip is shorter than
    // length. With 2300 samples and length 2000, the fade is 300.
    const size_t fade = std::min(samples.size() - std::min(samples.size(), length), length);
    for (size_t i = 0; i < fade; ++i) {
        const double x = std::numbers::pi / 2 * static_cast<double>(i) / static_cast<double>(fade);
        // At i = 0 the result is exactly samples[length], the natural successor of the last kept
        // sample.
        samples[i] = samples[i] * std::sin(x) + samples[length + i] * std::cos(x);
    }
    samples.resize(std::min(samples.size(), length));
}

void wrapLoop(std::vector<double>& samples, size_t length) {
    if (length == 0) return;
    for (size_t i = length; i < samples.size(); ++i) samples[i % length] += samples[i];
    samples.resize(std::min(samples.size(), length));
}

void normalise(std::vector<double>& samples, double peak) {
    double largest = 0;
    for (double s : samples) largest = std::max(largest, std::abs(s));
    // Silence would otherwise divide by zero.
    if (largest == 0) return;
    for (double& s : samples) s *= peak / largest;
}

}  // namespace soundgen
