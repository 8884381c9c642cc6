#pragma once
#include <vector>

#include "soundgen/RecordReader.hpp"

namespace soundgen {

constexpr int kSampleRate = 44100;  // Hz
// Shortest attack and decay: an instant jump from or to silence is a click.
constexpr double kMinEdge = 0.001;  // seconds

enum class Wave { Square, Saw, Triangle, Sine, Noise };

// One synthesiser voice: oscillator, pitch movement, filters, envelope and
// repetition. An effect mixes one or more; the music uses them as instruments.
// Times are in seconds, frequencies in Hz, pitch offsets in semitones.
struct Patch {
    Wave wave = Wave::Square;
    double duty = 0.5;      // fraction of a square period spent high
    double dutySlide = 0;   // duty change per second
    double freq = 440;      // start pitch; noise changes value twice per period
    double slide = 0;       // octaves per second
    double slideAccel = 0;  // octaves per second squared
    double vibratoDepth = 0;
    double vibratoRate = 0;
    double vibratoDelay = 0;  // vibrato fades in over this time
    std::vector<double> arp;  // semitone offsets, one per arpStep
    double arpStep = 0.05;
    bool arpLoop = false;  // cycle the offsets instead of holding the last

    double attack = 0.002;
    double sustain = 0.1;
    double decay = 0.1;
    double punch = 0;    // extra level at the start of the sustain, fading across it
    double damping = 0;  // exponential fall during the sustain, per second

    double lowpass = 0;       // cutoff; 0 = off
    double lowpassSlide = 0;  // octaves per second
    double resonance = 0;     // 0..1
    double highpass = 0;
    double highpassSlide = 0;

    int count = 1;         // strikes
    double every = 0.1;    // time between strikes
    double jitter = 0;     // fraction of `every` by which each strike may come late
    double pitchStep = 0;  // semitones added per strike
    double gainStep = 1;   // level factor per strike

    double delay = 0;  // start within the effect
    double gain = 1;
    unsigned seed = 1;  // noise and jitter

    // Applies one "key = value" line; throws RecordError for an unknown key or bad value.
    void set(const RecordLine& line);

    // Length of one strike whose sustain lasts `sustainTime`.
    double strikeLength(double sustainTime) const;
    // When the last strike has faded, from the start of the patch, with each
    // strike sustained for `sustainTime` (default: the patch's own).
    double length(double sustainTime) const;
    double length() const { return length(sustain); }
};

}  // namespace soundgen
