// The synthesiser's own rules: records are checked line by line, the music
// format keeps its voices in step, and the loop and level steps do what the
// clips rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "soundgen/Effect.hpp"
#include "soundgen/Mixdown.hpp"
#include "soundgen/Oscillator.hpp"
#include "soundgen/Sequence.hpp"

namespace soundgen {
namespace {

// Takes the sound generator from text records to finished samples. Malformed records go through
// expectError, which parses each one as an effect or a sequence and compares the line and message
// of the RecordError thrown. Well-formed records are parsed and then inspected or rendered, while
// the oscillator, loop and level steps are fed small inputs whose results can be worked out by
// hand. The reading test and the loop length test share kSong, so a change to its tempo, order or
// step counts moves the expected numbers in both.
struct BadRecord {
    const char* text;
    int line;
    const char* message;
};

// The message is matched as a substring, so a case needs just the telling part of it. A record
// that parses is a non-fatal failure, which lets the rest of the table run; an exception of
// another type leaves this function and ends the test.
void expectError(const BadRecord& bad, bool sequence) {
    try {
        if (sequence) {
            Sequence::parse(bad.text);
        } else {
            Effect::parse(bad.text);
        }
        ADD_FAILURE() << "accepted: " << bad.text;
    } catch (const RecordError& e) {
        EXPECT_EQ(e.line(), bad.line) << bad.text;
        EXPECT_NE(std::string(e.what()).find(bad.message), std::string::npos) << e.what();
    }
}

TEST(EffectRecord, RejectsMalformedLinesNamingThem) {
    const BadRecord cases[] = {
        {"[layer]\nfreq = 440\nfrequency = 3\n", 3, "unknown parameter 'frequency'"},
        {"[layer]\nwave = organ\n", 2, "unknown wave 'organ'"},
        {"[layer]\n\nfreq = 4x0\n", 3, "not a number"},
        {"[layer]\ndecay = -1\n", 2, "must not be negative"},
        {"[layer]\nduty = 1.5\n", 2, "fractions"},
        {"[layer]\ncount = 2.5\n", 2, "whole number"},
        {"[layer\nfreq = 1\n", 1, "unclosed"},
        {"[layer]\nfreq 440\n", 2, "key = value"},
        {"[voice]\n", 1, "unknown section"},
        {"loop = yes\n[layer]\n", 0, "needs a length"},
        {"length = 2\n[layer]\n", 0, "length is for loops"},
        {"# nothing\n", 0, "at least one [layer]"},
    };
    for (const auto& bad : cases) expectError(bad, false);
}

// At 120 beats a minute and two steps a beat, a step lasts 60 / 120 / 2 = 0.25 seconds. The order
// plays three patterns of four steps each, 12 in all.
const char* const kSong = R"(
[song]
tempo = 120
steps_per_beat = 2
order = a b a
[instrument lead]
wave = triangle
[instrument hit]
wave = noise
sustain = 0.01
decay = 0.05
[kit drums]
x = hit
[pattern a]
lead = C4 - E4 .
drums = x . x .
[pattern b]
lead = G4 - -
lead = -
drums = . x . x
)";

TEST(SequenceRecord, ReadsNotesHoldsAndKits) {
    const Sequence seq = Sequence::parse(kSong);
    EXPECT_EQ(seq.totalSteps(), 12);
    EXPECT_DOUBLE_EQ(seq.stepSeconds(), 0.25);
    const auto& a = seq.patterns.at("a").events;
    // Two notes and two drum hits: holds lengthen the note before them and rests add nothing, so
    // neither becomes an event. The lead's events come before those of the drums.
    ASSERT_EQ(a.size(), 4u);
    EXPECT_EQ(a[0].instrument, "lead");
    EXPECT_EQ(a[0].steps, 2);  // C4 held one step
    EXPECT_NEAR(a[0].freq, 261.63, 0.01);
    EXPECT_EQ(a[1].steps, 1);  // E4 cut by the rest after it
    EXPECT_EQ(a[2].instrument, "hit");
    EXPECT_EQ(a[2].step, 0);
    EXPECT_EQ(a[2].steps, 0);  // kit sounds keep their own length
    EXPECT_EQ(a[3].step, 2);
    // A hold continues across the voice's lines.
    EXPECT_EQ(seq.patterns.at("b").events[0].steps, 4);
}

TEST(SequenceRecord, RejectsWhatWouldPlayWrongly) {
    const BadRecord cases[] = {
        {"[song]\norder = z\n[instrument l]\n[pattern a]\nl = C4\n", 0, "unknown pattern z"},
        {"[song]\norder = a\n[instrument l]\n[kit k]\nx = l\n[pattern a]\nl = C4 - -\nk = x .\n", 6,
         "voice l has 3 steps"},
        {"[song]\norder = a\n[instrument l]\n[pattern a]\nl = H4\n", 5, "not a note: 'H4'"},
        {"[song]\norder = a\n[instrument l]\n[pattern a]\nq = C4\n", 5, "no instrument or kit"},
        {"[song]\norder = a\n[instrument l]\n[kit k]\nx = l\n[pattern a]\nk = y\n", 7,
         "kit k has no 'y'"},
        {"[song]\norder = a\n[kit k]\nx = bell\n", 4, "no instrument called 'bell'"},
        {"[song]\norder = a\n[instrument l]\n[instrument l]\n", 4, "defined twice"},
        {"[song]\ntempo = 0\n", 2, "tempo"},
        {"[song]\n[instrument l]\n[pattern a]\nl = C4\n", 0, "no order"},
    };
    for (const auto& bad : cases) expectError(bad, true);
}

TEST(NoteNames, GiveEqualTemperedPitches) {
    EXPECT_DOUBLE_EQ(noteFrequency("A4"), 440.0);
    EXPECT_NEAR(noteFrequency("A5"), 880.0, 1e-9);
    EXPECT_NEAR(noteFrequency("C#5"), noteFrequency("Db5"), 1e-9);
    EXPECT_NEAR(noteFrequency("Bb1"), 58.27, 0.01);
    // Zero is the answer for text that is not a note, so callers can test for it. Lower case, a
    // missing octave and trailing characters are all refused, and so is A9 despite its regular
    // form.
    for (const char* bad : {"", "A", "H4", "A#", "A9", "C4x", "c4"}) {
        EXPECT_EQ(noteFrequency(bad), 0) << bad;
    }
}

TEST(Oscillator, NarrowPulseCarriesNoOffset) {
    for (Wave wave : {Wave::Square, Wave::Saw, Wave::Triangle, Wave::Sine, Wave::Noise}) {
        Oscillator osc(wave, 1);
        double sum = 0, peak = 0;
        constexpr int kSamples = kSampleRate;  // one second of 441 whole periods
        for (int i = 0; i < kSamples; ++i) {
            // With a duty of 0.125, a plain pulse between 1 and -1 would average 0.125 - 0.875 =
            // -0.75, far outside the 0.02 allowed below. Summing whole periods keeps a partial one
            // from adding an offset of its own.
            const double v = osc.next(441, 0.125);
            sum += v;
            peak = std::max(peak, std::abs(v));
        }
        EXPECT_LT(std::abs(sum / kSamples), 0.02) << static_cast<int>(wave);
        // Silence would also average zero, so the wave must reach a real level too.
        EXPECT_GT(peak, 0.5) << static_cast<int>(wave);
    }
}

TEST(Mixdown, WrapAddsTheTailOntoTheStart) {
    std::vector<double> s{1, 2, 3, 4, 5, 10, 20};
    // The two samples past the loop's five are added to the first two, 1 + 10 and 2 + 20, and then
    // cut off.
    wrapLoop(s, 5);
    EXPECT_EQ(s, (std::vector<double>{11, 22, 3, 4, 5}));
}

TEST(Mixdown, CrossfadeStartsWithWhatFollowedTheEnd) {
    std::vector<double> s(100, 0.0);
    // Each sample holds its own index, so a value after the fade tells where it was taken from.
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<double>(i);
    // The 20 samples beyond the loop are blended into its first 20. The loop then runs from 79 at
    // its end to 80 at its start without a jump.
    crossfadeLoop(s, 80);
    ASSERT_EQ(s.size(), 80u);
    EXPECT_DOUBLE_EQ(s[0], 80);  // the sample after the loop's last one
    EXPECT_DOUBLE_EQ(s[79], 79);
    EXPECT_DOUBLE_EQ(s[20], 20);  // past the fade the start is untouched
}

TEST(Mixdown, NormaliseSetsThePeakAndLeavesSilence) {
    std::vector<double> s{0.1, -0.4, 0.2};
    normalise(s);
    // The peak is the largest magnitude, here the negative sample, and the sign survives the
    // scaling.
    EXPECT_DOUBLE_EQ(s[1], -kTargetPeak);
    EXPECT_DOUBLE_EQ(s[0], kTargetPeak / 4);
    std::vector<double> silence(10, 0.0);
    // Silence has a peak of zero, so there is no factor that could bring it up to the target.
    normalise(silence);
    EXPECT_EQ(silence, std::vector<double>(10, 0.0));
}

TEST(Effect, RendersTheSameEveryTimeAndRepeatsStrikes) {
    const Effect effect = Effect::parse(
        "[layer]\nwave = noise\nfreq = 8000\nattack = 0.001\nsustain = 0.01\ndecay = 0.01\n"
        "count = 3\nevery = 0.1\njitter = 0.5\n");
    const auto first = effect.render();
    // Noise and jitter must draw the same values in each render for the samples to match exactly.
    EXPECT_EQ(first, effect.render());
    // Three bursts, each after a stretch of silence.
    constexpr int kGap = 100;  // samples; far longer than a zero crossing
    int bursts = 0;
    // Starting with a full gap counts a sound on the very first sample as a burst.
    int silent = kGap;
    for (double s : first) {
        if (s == 0) {
            ++silent;
            continue;
        }
        // Adds one when sound returns after at least kGap zero samples; shorter runs of zeros stay
        // inside the burst.
        bursts += silent >= kGap;
        silent = 0;
    }
    EXPECT_EQ(bursts, 3);
}

TEST(Sequence, LoopLastsExactlyItsSteps) {
    const auto samples = Sequence::parse(kSong).render();
    // Three seconds of samples exactly: a sound still ringing at the last step must not lengthen
    // the loop.
    EXPECT_EQ(samples.size(), static_cast<size_t>(12 * 0.25 * kSampleRate));
}

}  // namespace
}  // namespace soundgen
