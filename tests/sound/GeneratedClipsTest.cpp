// Checks every clip the game plays as the build generated it: it decodes as
// the game's format (the long ones as compressed Ogg Vorbis, a tenth of their
// PCM size), its length and peak are in bounds, one-shots start and end in
// silence, loops join without a click, and effects move in pitch the way
// their names promise.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "soundgen/Mixdown.hpp"
#include "soundgen/OggFile.hpp"

namespace {

// WAV clips at another rate are rejected by decode, so lengths and crossing rates can be worked
// out from sample counts alone.
constexpr int kRate = 44100;  // Hz

// The path has no extension and is relative to the asset directory; decode adds .ogg or .wav. Both
// length limits are inclusive.
struct ClipBounds {
    const char* path;
    double minSeconds;
    double maxSeconds;
};
// GoogleTest finds this by argument type and prints the path in failures instead of the raw bytes
// of the struct.
void PrintTo(const ClipBounds& c, std::ostream* os) { *os << c.path; }

// Sounds that play often (jump, turn, coin, clicks) stay under 0.3 s.
const ClipBounds kClips[] = {
    {"sfx/bubble5", 0.05, 0.3},
    {"sfx/bubble7", 0.05, 0.3},
    {"sfx/unlock", 0.3, 1.2},
    {"sfx/trapdoor_open", 0.15, 0.6},
    {"sfx/trapdoor_fall", 0.8, 2.0},
    {"sfx/trapdoor_fall_short", 0.3, 0.8},
    {"sfx/coin_spend", 0.2, 0.7},
    {"sfx/death2", 0.3, 1.0},
    {"sfx/land3", 0.05, 0.25},
    {"sfx/jump2", 0.05, 0.3},
    {"sfx/switch_direction3", 0.02, 0.3},
    {"sfx/Pickup_Coin12", 0.1, 0.3},
    {"sfx/spring2", 0.15, 0.6},
    {"sfx/Laser_Shoot7", 0.08, 0.4},
    {"sfx/explosion1", 0.3, 1.2},
    {"sfx/spiketrap1", 0.08, 0.4},
    {"sfx/icicle_trigger", 0.1, 0.5},
    {"sfx/icicle7", 0.1, 0.5},
    {"sfx/icicle_hit", 0.15, 0.7},
    {"sfx/enemy_jump", 0.08, 0.4},
    {"sfx/enemy4", 0.1, 0.5},
    {"sfx/enemy_siren2", 0.15, 0.4},
    {"sfx/door_close", 0.15, 0.6},
    {"sfx/door_hit2", 0.15, 0.7},
    {"sfx/crumble1", 0.2, 0.8},
    {"sfx/laser2", 0.2, 0.8},
    {"sfx/warp2", 0.2, 0.7},
    {"sfx/dash", 0.15, 0.5},
    {"sfx/enemy_explosion", 0.15, 0.7},
    {"sfx/ninja_poof_alt", 0.15, 0.6},
    {"sfx/ninja_puff", 0.08, 0.4},
    {"sfx/wall_jump", 0.05, 0.3},
    {"sfx/magnet_alt", 0.3, 1.5},
    {"sfx/newbest", 0.4, 1.5},
    {"sfx/tic3", 0.02, 0.2},
    {"sfx/button_bip", 0.03, 0.2},
    {"sfx/button_bip2", 0.03, 0.2},
    {"sfx/character_arrow", 0.03, 0.2},
    {"sfx/bubble_loop2", 2.0, 8.0},
    {"sfx/ambiance6", 2.0, 10.0},
    {"sfx/upgrade", 0.4, 1.5},
    {"sfx/zandovo_sound", 0.8, 1.6},
    {"music/endless_platformer_mas", 60.0, 120.0},
};

// Clips listed here skip the silence check and get the seam check instead. The paths must match
// those in kClips exactly, or oneShots would still include the loop.
const char* const kLoops[] = {"sfx/bubble_loop2", "sfx/ambiance6", "music/endless_platformer_mas"};

bool isLoop(const std::string& path) {
    return std::find(std::begin(kLoops), std::end(kLoops), path) != std::end(kLoops);
}

// The music and the long ambient loops ship compressed; a lossy codec moves
// their peak a little.
bool isCompressed(const std::string& path) {
    // Decides both which file decode opens and which peak tolerance applies, so a clip that
    // changes format has to change here too.
    return path.starts_with("music/") || path == "sfx/ambiance6" || path == "sfx/bubble_loop2";
}
// On a scale where 1.0 is full level: 0.002 is about 65 steps of a 16-bit sample, far more than
// rounding to whole steps can shift a peak.
constexpr double kPcmPeakTolerance = 0.002;
constexpr double kCompressedPeakTolerance = 0.03;

struct Decoded {
    // True only when there is at least one sample, which the tests need before they call front()
    // and back().
    bool ok = false;
    std::string error;
    std::vector<double> samples;
};

// Decoded the way the game's audio layer will see them: through SDL.
const Decoded& decode(const std::string& path) {
    // Several tests ask for the same clip, so each is decoded once per process, failures included.
    // References into a std::map stay valid as more clips are added, so a test can hold two
    // results at once.
    static std::map<std::string, Decoded> cache;
    auto [it, fresh] = cache.try_emplace(path);
    if (!fresh) return it->second;
    Decoded& d = it->second;
    if (isCompressed(path)) {
        const std::string file = std::string(QUORVEX_ASSET_DIR) + "/" + path + ".ogg";
        // A failed read leaves samples empty, so the check below treats it like a file with no
        // audio.
        if (auto samples = soundgen::readOgg(file)) d.samples = std::move(*samples);
        d.ok = !d.samples.empty();
        if (!d.ok) d.error = "no mono Ogg Vorbis at " + file;
        return d;
    }
    const std::string file = std::string(QUORVEX_ASSET_DIR) + "/" + path + ".wav";
    SDL_AudioSpec header;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    // On failure SDL allocates no buffer, so returning here leaks nothing. The error text is
    // copied, as a later SDL call may overwrite it.
    if (!SDL_LoadWAV(file.c_str(), &header, &data, &bytes)) {
        d.error = SDL_GetError();
        return d;
    }
    // SDL_LoadWAV hands over the data in the file's own format without converting it, so the cast
    // to Sint16 below is only right after this check.
    if (header.freq != kRate || header.format != AUDIO_S16LSB || header.channels != 1) {
        d.error = "not 44.1 kHz 16-bit mono";
    } else {
        const auto* pcm = reinterpret_cast<const Sint16*>(data);
        // Two bytes a sample: 88200 bytes give 44100 samples, one second.
        d.samples.assign(pcm, pcm + bytes / 2);
        // 32767 becomes 1.0, the scale of the peak and silence limits in the tests.
        for (double& s : d.samples) s /= 32767.0;
        d.ok = !d.samples.empty();
    }
    // Reached by both branches; the samples were copied, so the SDL buffer can go.
    SDL_FreeWAV(data);
    return d;
}

double seconds(const Decoded& d) { return static_cast<double>(d.samples.size()) / kRate; }

// The caller keeps from + count within the samples and count above zero, since neither is checked
// here.
double rms(const std::vector<double>& s, size_t from, size_t count) {
    double sum = 0;
    for (size_t i = from; i < from + count; ++i) sum += s[i] * s[i];
    return std::sqrt(sum / static_cast<double>(count));
}

// Zero crossings per second over a stretch: rises and falls with the pitch of a tone.
double crossingRate(const std::vector<double>& s, size_t from, size_t to) {
    int crossings = 0;
    // Zero counts as positive, so touching zero from above is no crossing. A plain tone crosses
    // twice per cycle: 440 Hz gives about 880 a second.
    for (size_t i = from + 1; i < to; ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
    return crossings * static_cast<double>(kRate) / static_cast<double>(to - from);
}

std::string testName(std::string path) {
    // Test names may hold only letters, digits and underscores: "sfx/jump2" becomes "sfx_jump2".
    std::replace(path.begin(), path.end(), '/', '_');
    return path;
}

std::string clipName(const ::testing::TestParamInfo<ClipBounds>& info) {
    return testName(info.param.path);
}

class GeneratedClip : public ::testing::TestWithParam<ClipBounds> {};

TEST_P(GeneratedClip, DecodesWithinBoundsAndCommonPeak) {
    const ClipBounds& c = GetParam();
    const Decoded& d = decode(c.path);
    ASSERT_TRUE(d.ok) << c.path << ": " << d.error;
    EXPECT_GE(seconds(d), c.minSeconds) << c.path;
    EXPECT_LE(seconds(d), c.maxSeconds) << c.path;
    double peak = 0;
    // The absolute value lets a peak on the negative side of the wave count as well.
    for (double s : d.samples) peak = std::max(peak, std::abs(s));
    EXPECT_NEAR(peak, soundgen::kTargetPeak,
                isCompressed(c.path) ? kCompressedPeakTolerance : kPcmPeakTolerance)
        << c.path;
}

INSTANTIATE_TEST_SUITE_P(AllClips, GeneratedClip, ::testing::ValuesIn(kClips), clipName);

// Runs while the tests are being registered, before main, so it only filters the table and decodes
// nothing.
std::vector<ClipBounds> oneShots() {
    std::vector<ClipBounds> clips;
    for (const auto& c : kClips) {
        if (!isLoop(c.path)) clips.push_back(c);
    }
    return clips;
}

class GeneratedOneShot : public ::testing::TestWithParam<ClipBounds> {};

TEST_P(GeneratedOneShot, StartsAndEndsInSilence) {
    const ClipBounds& c = GetParam();
    const Decoded& d = decode(c.path);
    ASSERT_TRUE(d.ok) << d.error;
    // One hundredth of full level, about 327 steps of a 16-bit sample. Only the very first and
    // last samples are looked at.
    EXPECT_LT(std::abs(d.samples.front()), 0.01) << c.path;
    EXPECT_LT(std::abs(d.samples.back()), 0.01) << c.path;
}

INSTANTIATE_TEST_SUITE_P(OneShots, GeneratedOneShot, ::testing::ValuesIn(oneShots()), clipName);

class GeneratedLoop : public ::testing::TestWithParam<const char*> {};

TEST_P(GeneratedLoop, JoinsWithoutClickOrJump) {
    const Decoded& d = decode(GetParam());
    ASSERT_TRUE(d.ok) << d.error;
    const auto& s = d.samples;
    // Across the seam the wave moves no more than it does between its own
    // neighbouring samples elsewhere.
    double largestStep = 0;
    for (size_t i = 1; i < s.size(); ++i)
        largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    // When the clip repeats, the last sample is followed by the first, so their difference is the
    // step heard at the seam.
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
    // A fixed limit as well, because a harsh clip with big steps of its own would let a loud click
    // pass the first check.
    EXPECT_LT(std::abs(s.front() - s.back()), 0.05);
    // And the level either side of it is the same (over half a second, so
    // that a beat of the music does not count as a jump).
    const size_t window = kRate / 2;
    const double head = rms(s, 0, window);
    const double tail = rms(s, s.size() - window, window);
    // Rules out a loop that is nearly silent at its start, where comparing levels would say
    // little.
    EXPECT_GT(head, 0.01);
    // The ratio in decibels, in either direction: 0.20 against 0.13 is about 3.7 dB and passes,
    // 0.20 against 0.12 is about 4.4 dB and fails.
    EXPECT_NEAR(20 * std::log10(head / tail), 0.0, 4.0);
}

INSTANTIATE_TEST_SUITE_P(Loops, GeneratedLoop, ::testing::ValuesIn(kLoops),
                         [](const auto& info) { return testName(info.param); });

TEST(GeneratedClips, NoTwoAreIdentical) {
    // Keyed by the samples themselves, so only clips of equal length with every sample equal
    // collide; the stored path then names the earlier one.
    std::map<std::vector<double>, std::string> seen;
    for (const auto& c : kClips) {
        const Decoded& d = decode(c.path);
        ASSERT_TRUE(d.ok) << c.path << ": " << d.error;
        const auto [it, fresh] = seen.emplace(d.samples, c.path);
        EXPECT_TRUE(fresh) << c.path << " is the same as " << it->second;
    }
}

struct PitchMove {
    const char* path;
    bool rises;
};
void PrintTo(const PitchMove& m, std::ostream* os) {
    *os << m.path << (m.rises ? " rises" : " falls");
}

// Tonal effects whose name says which way they go.
const PitchMove kPitchMoves[] = {
    {"sfx/jump2", true},         {"sfx/Pickup_Coin12", true}, {"sfx/enemy_siren2", true},
    {"sfx/spring2", true},       {"sfx/enemy_jump", true},    {"sfx/bubble5", true},
    {"sfx/Laser_Shoot7", false}, {"sfx/death2", false},       {"sfx/trapdoor_fall", false},
    {"sfx/icicle7", false},      {"sfx/land3", false},
};

class PitchDirection : public ::testing::TestWithParam<PitchMove> {};

TEST_P(PitchDirection, FollowsTheName) {
    const Decoded& d = decode(GetParam().path);
    ASSERT_TRUE(d.ok) << d.error;
    // Compares the first third with the last and ignores the middle. Rounding down leaves out at
    // most two samples: with 10, the ranges are 0 to 2 and 6 to 8.
    const size_t third = d.samples.size() / 3;
    const double early = crossingRate(d.samples, 0, third);
    const double late = crossingRate(d.samples, 2 * third, 3 * third);
    // A clear move is required: from 1000 crossings a second, a rise must end above 1100 and a
    // fall below about 909, so a steady pitch fails either way.
    if (GetParam().rises) {
        EXPECT_GT(late, early * 1.1) << GetParam().path;
    } else {
        EXPECT_LT(late, early / 1.1) << GetParam().path;
    }
}

INSTANTIATE_TEST_SUITE_P(Effects, PitchDirection, ::testing::ValuesIn(kPitchMoves),
                         [](const auto& info) { return testName(info.param.path); });

TEST(GeneratedClips, LandingIsLowAndCoinIsBright) {
    const Decoded& land = decode("sfx/land3");
    const Decoded& coin = decode("sfx/Pickup_Coin12");
    ASSERT_TRUE(land.ok && coin.ok);
    // Averaged over the whole clip. For a plain tone the limits mean below about 200 Hz for the
    // landing and above about 750 Hz for the coin.
    EXPECT_LT(crossingRate(land.samples, 0, land.samples.size()), 400);
    EXPECT_GT(crossingRate(coin.samples, 0, coin.samples.size()), 1500);
}

}  // namespace
