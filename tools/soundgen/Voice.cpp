/*
 * Renders a patch as a series of strikes and adds them to a buffer the caller has already sized.
 * Each strike gets a fresh oscillator and filters, then runs sample by sample through pitch,
 * oscillator, low-pass, high-pass and envelope. Because samples are added and never overwritten,
 * many notes can share one buffer; whatever falls outside it is dropped.
 */
#include "soundgen/Voice.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "soundgen/Filter.hpp"
#include "soundgen/Oscillator.hpp"

namespace soundgen {

namespace {

constexpr double kMinFreq = 20;     // Hz; a slide down ends in a rumble, not in silence
constexpr double kMaxFreq = 20000;  // Hz

// Attack and decay must be above zero, which renderStrike ensures. A sustain of zero skips its
// branch, so nothing divides by it.
double envelope(const Patch& p, double attack, double sustain, double decay, double t) {
    if (t < attack) return t / attack;
    t -= attack;
    if (t < sustain) {
        return (1 + p.punch * (1 - t / sustain)) * std::exp(-p.damping * t);
    }
    // The decay starts from the level damping has reached; punch has faded out by then, so there
    // is no jump. Halfway through, a quarter of that level is left.
    const double level = std::exp(-p.damping * sustain);
    const double u = std::min((t - sustain) / decay, 1.0);
    return level * (1 - u) * (1 - u);
}

double arpOffset(const Patch& p, double t) {
    if (p.arp.empty()) return 0;
    auto index = static_cast<size_t>(t / p.arpStep);
    // With three offsets, index 3 wraps to the first when looping and otherwise stays on the last.
    index = p.arpLoop ? index % p.arp.size() : std::min(index, p.arp.size() - 1);
    return p.arp[index];
}

double vibrato(const Patch& p, double t) {
    if (p.vibratoDepth == 0) return 0;
    const double fadeIn = p.vibratoDelay > 0 ? std::min(t / p.vibratoDelay, 1.0) : 1.0;
    return fadeIn * p.vibratoDepth * std::sin(2 * std::numbers::pi * p.vibratoRate * t);
}

void renderStrike(const Patch& p, double startSec, double freq, double sustain, double gain,
                  unsigned seed, std::vector<double>& mix) {
    // The same minimum as in strikeLength(), so `count` reaches the end of the decay.
    const double attack = std::max(p.attack, kMinEdge);
    const double decay = std::max(p.decay, kMinEdge);
    const auto first = static_cast<long>(std::lround(startSec * kSampleRate));
    const auto count = static_cast<long>(std::ceil(p.strikeLength(sustain) * kSampleRate));
    Oscillator osc(p.wave, seed);
    Filter low(Filter::Mode::LowPass);
    Filter high(Filter::Mode::HighPass);
    for (long i = 0; i < count; ++i) {
        const long at = first + i;
        if (at >= static_cast<long>(mix.size())) break;
        const double t = static_cast<double>(i) / kSampleRate;
        // The slide is integrated over time: slide 1 and slide_accel 2 give 1 + 1 = 2 octaves
        // after one second. Arpeggio and vibrato are in semitones, hence the 12.
        const double octaves =
            p.slide * t + 0.5 * p.slideAccel * t * t + (arpOffset(p, t) + vibrato(p, t)) / 12;
        const double f = std::clamp(freq * std::exp2(octaves), kMinFreq, kMaxFreq);
        // Keeps a sliding duty from flattening the pulse into a constant level.
        double v = osc.next(f, std::clamp(p.duty + p.dutySlide * t, 0.02, 0.98));
        if (p.lowpass > 0)
            v = low.process(v, p.lowpass * std::exp2(p.lowpassSlide * t), p.resonance);
        if (p.highpass > 0) v = high.process(v, p.highpass * std::exp2(p.highpassSlide * t), 0);
        // Samples before the buffer's start are computed but not stored, so oscillator and filters
        // are in the right state when it begins.
        if (at >= 0) mix[at] += v * gain * envelope(p, attack, sustain, decay, t);
    }
}

}  // namespace

void renderPatch(const Patch& patch, const Note& note, std::vector<double>& mix) {
    const double baseFreq = note.freq > 0 ? note.freq : patch.freq;
    const double sustain = note.sustain >= 0 ? note.sustain : patch.sustain;
    // Seeded from the patch, so each rendering repeats the same delays.
    std::minstd_rand lateness(patch.seed);
    double gain = note.gain * patch.gain;
    for (int k = 0; k < patch.count; ++k) {
        const double late = patch.jitter * patch.every * lateness() / std::minstd_rand::max();
        const double start = note.start + patch.delay + k * patch.every + late;
        const double freq = baseFreq * std::exp2(k * patch.pitchStep / 12);
        // Each strike gets its own seed, so repeated noise hits differ.
        renderStrike(patch, start, freq, sustain, gain, patch.seed * 7919u + k, mix);
        gain *= patch.gainStep;
    }
}

}  // namespace soundgen
