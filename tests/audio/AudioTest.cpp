// The audio layer as the game's sound manager uses it: clips by resource
// path, sources that play, loop, restart and stop, and the record of started
// clips, on the silent backend and on a device (SDL's dummy driver in CI).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "TempDir.hpp"
#include "engine/Audio.hpp"
#include "engine/AudioSource.hpp"
#include "engine/Log.hpp"
#include "engine/Resources.hpp"

namespace {

using engine::Audio;
using engine::AudioSource;

constexpr int kRate = 44100;

void writeWav(const std::filesystem::path& path, double seconds) {
    const auto samples = static_cast<uint32_t>(seconds * kRate);
    std::ofstream out(path, std::ios::binary);
    const auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(static_cast<char>(v >> (8 * i)));
    };
    out.write("RIFF", 4);
    put(36 + samples * 2, 4);
    out.write("WAVEfmt ", 8);
    put(16, 4), put(1, 2), put(1, 2), put(kRate, 4), put(kRate * 2, 4), put(2, 2), put(16, 2);
    out.write("data", 4);
    put(samples * 2, 4);
    for (uint32_t i = 0; i < samples; ++i) put((i / 50) % 2 ? 3000 : -3000, 2);
}

// A small asset directory: a half-second beep, a quarter-second blip, and a
// file that is not a sound.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(root_ / "sfx");
        writeWav(root_ / "sfx/beep.wav", 0.5);
        writeWav(root_ / "sfx/blip.wav", 0.25);
        std::ofstream(root_ / "sfx/broken.wav") << "not a wave";
        engine::Resources::setRoot(root_);
        engine::Log::setEcho(false);
    }
    void TearDown() override { Audio::shutdown(); }
    const testing_support::TempDir temp_{"quorvex-audio"};
    const std::filesystem::path root_ = temp_.path();
};

TEST_F(AudioTest, ClipsAreFoundByPathCachedAndTimed) {
    Audio::init(Audio::Backend::Silent);
    engine::Log::Capture log;
    const auto beep = Audio::clip("sfx/beep");
    ASSERT_TRUE(beep);
    EXPECT_EQ(beep->path(), "sfx/beep");
    EXPECT_NEAR(beep->duration(), 0.5, 1e-4);
    EXPECT_EQ(Audio::clip("sfx/beep"), beep);
    EXPECT_NEAR(Audio::clip("sfx/blip")->duration(), 0.25, 1e-4);
    EXPECT_TRUE(log.lines().empty());

    EXPECT_EQ(Audio::clip("sfx/none"), nullptr);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"missing audio clip sfx/none"});
    log.clear();
    EXPECT_EQ(Audio::clip("../sfx/beep"), nullptr);  // never outside the asset directory
    EXPECT_EQ(Audio::clip("sfx/broken"), nullptr);
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(AudioTest, SilentOneShotEndsWhenItsClipHasPlayedOut) {
    Audio::init(Audio::Backend::Silent);
    AudioSource source;
    source.setClip(Audio::clip("sfx/beep"));
    EXPECT_FALSE(source.isPlaying());
    source.play();
    EXPECT_TRUE(source.isPlaying());
    Audio::advance(0.3);
    EXPECT_TRUE(source.isPlaying());
    // play() starts again from the beginning.
    source.play();
    Audio::advance(0.3);
    EXPECT_TRUE(source.isPlaying());
    Audio::advance(0.21);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(Audio::startedClips(), (std::vector<std::string>{"sfx/beep", "sfx/beep"}));
}

// A session of hours starts sounds without end; the record of them must not
// grow with it, yet still end with the latest ones in order.
TEST_F(AudioTest, TheRecordOfStartedClipsStaysBoundedInALongSession) {
    Audio::init(Audio::Backend::Silent);
    AudioSource beep, blip;
    beep.setClip(Audio::clip("sfx/beep"));
    blip.setClip(Audio::clip("sfx/blip"));
    for (int i = 0; i < 100000; ++i) beep.play();
    blip.play();
    beep.play();
    const auto& started = Audio::startedClips();
    EXPECT_LE(started.size(), 10000u);
    ASSERT_GE(started.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(started.end() - 3, started.end()),
              (std::vector<std::string>{"sfx/beep", "sfx/blip", "sfx/beep"}));
}

TEST_F(AudioTest, LoopPlaysUntilStoppedAndSourcesAreIndependent) {
    Audio::init(Audio::Backend::Silent);
    AudioSource loop, once;
    loop.setClip(Audio::clip("sfx/blip"));
    loop.setLoop(true);
    once.setClip(Audio::clip("sfx/beep"));
    loop.play();
    once.play();
    for (int frame = 0; frame < 120; ++frame) Audio::advance(1.0 / 60);
    EXPECT_TRUE(loop.isPlaying());
    EXPECT_FALSE(once.isPlaying());
    loop.stop();
    EXPECT_FALSE(loop.isPlaying());
    EXPECT_EQ(Audio::startedClips(), (std::vector<std::string>{"sfx/blip", "sfx/beep"}));
    Audio::clearStartedClips();
    EXPECT_TRUE(Audio::startedClips().empty());
}

TEST_F(AudioTest, SourceSettings) {
    Audio::init(Audio::Backend::Silent);
    AudioSource source;
    EXPECT_EQ(source.volume(), 1.0f);
    source.setVolume(0.4f);
    EXPECT_FLOAT_EQ(source.volume(), 0.4f);
    source.setVolume(3.0f);
    EXPECT_EQ(source.volume(), 1.0f);
    source.setVolume(-1.0f);
    EXPECT_EQ(source.volume(), 0.0f);

    // Without a clip there is nothing to start.
    source.play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(Audio::startedClips().empty());

    // A different clip cuts the old one off; the same clip does not.
    source.setClip(Audio::clip("sfx/beep"));
    source.play();
    source.setClip(Audio::clip("sfx/beep"));
    EXPECT_TRUE(source.isPlaying());
    source.setClip(Audio::clip("sfx/blip"));
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.clip()->path(), "sfx/blip");

    // The loop flag belongs to the next play().
    source.play();
    source.setLoop(true);
    Audio::advance(0.3);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, ShutdownStopsEverythingAndClipsStayReadable) {
    Audio::init(Audio::Backend::Silent);
    AudioSource source;
    source.setClip(Audio::clip("sfx/beep"));
    source.setLoop(true);
    source.play();
    Audio::shutdown();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_NEAR(source.clip()->duration(), 0.5, 1e-4);
    EXPECT_TRUE(Audio::startedClips().empty());
}

// SDL's dummy driver is a device without sound card: the mixer runs and
// times playback in real time.
TEST_F(AudioTest, DeviceBackendPlaysOnTheMixer) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Log::Capture log;
    Audio::init(Audio::Backend::Device);
    ASSERT_EQ(Audio::backend(), Audio::Backend::Device)
        << (log.lines().empty() ? "" : log.lines()[0]);
    const auto blip = Audio::clip("sfx/blip");
    ASSERT_TRUE(blip);
    EXPECT_NEAR(blip->duration(), 0.25, 1e-3);

    AudioSource once, loop;
    once.setClip(blip);
    once.setVolume(0.5f);
    loop.setClip(Audio::clip("sfx/beep"));
    loop.setLoop(true);
    const auto start = std::chrono::steady_clock::now();
    once.play();
    loop.play();
    EXPECT_TRUE(once.isPlaying());
    const auto deadline = start + std::chrono::seconds(3);
    while (once.isPlaying() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(once.isPlaying());
    // Past the beep's half second it still plays only because it loops.
    std::this_thread::sleep_until(start + std::chrono::milliseconds(700));
    EXPECT_TRUE(loop.isPlaying());
    loop.stop();
    EXPECT_FALSE(loop.isPlaying());
    EXPECT_EQ(Audio::startedClips(), (std::vector<std::string>{"sfx/blip", "sfx/beep"}));
    unsetenv("SDL_AUDIODRIVER");
}

// Music is streamed from its file: one stream, handed to the source that
// started it last, with its own volume, loop and end.
TEST_F(AudioTest, StreamedClipsPlayOnTheMixersOneStream) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Audio::init(Audio::Backend::Device);
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_EQ(Audio::backend(), Audio::Backend::Device);
    const auto blip = Audio::stream("sfx/blip");
    ASSERT_TRUE(blip);
    EXPECT_NEAR(blip->duration(), 0.25, 1e-3);
    EXPECT_EQ(Audio::clip("sfx/blip"), blip);  // the first request decided

    AudioSource once;
    once.setClip(blip);
    once.setVolume(0.4f);
    const auto start = std::chrono::steady_clock::now();
    once.play();
    EXPECT_TRUE(once.isPlaying());
    while (once.isPlaying() && std::chrono::steady_clock::now() < start + std::chrono::seconds(3))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(once.isPlaying());
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));

    AudioSource music, other;
    music.setClip(Audio::stream("sfx/beep"));
    music.setLoop(true);
    music.play();
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    EXPECT_TRUE(music.isPlaying()) << "a looping stream plays past its end";
    other.setClip(blip);
    other.play();
    EXPECT_TRUE(other.isPlaying());
    EXPECT_FALSE(music.isPlaying()) << "the stream went to the source that started last";
    music.stop();
    EXPECT_TRUE(other.isPlaying()) << "a source without the stream cannot stop it";
    other.stop();
    EXPECT_FALSE(other.isPlaying());
}

// The music ships as Ogg Vorbis: both backends read it, and agree on its length.
TEST(AudioOggTest, TheBuildsCompressedMusicIsTimedAlikeWithAndWithoutADevice) {
    engine::Resources::setRoot(QUORVEX_ASSET_DIR);
    ASSERT_TRUE(std::filesystem::exists(std::string(QUORVEX_ASSET_DIR) +
                                        "/music/endless_platformer_mas.ogg"));
    Audio::init(Audio::Backend::Silent);
    const auto silent = Audio::clip("music/endless_platformer_mas");
    ASSERT_TRUE(silent);
    Audio::shutdown();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Audio::init(Audio::Backend::Device);
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_EQ(Audio::backend(), Audio::Backend::Device);
    const auto device = Audio::stream("music/endless_platformer_mas");
    ASSERT_TRUE(device);
    Audio::shutdown();
    EXPECT_GT(silent->duration(), 60.0);
    EXPECT_LT(silent->duration(), 120.0);
    EXPECT_NEAR(device->duration(), silent->duration(), 0.01);
}

TEST_F(AudioTest, DeviceThatCannotOpenFallsBackToSilent) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    engine::Log::Capture log;
    Audio::init(Audio::Backend::Device);
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(Audio::backend(), Audio::Backend::Silent);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].rfind("no sound device, playing silently", 0), 0u) << log.lines()[0];
    AudioSource source;
    source.setClip(Audio::clip("sfx/blip"));
    source.play();
    Audio::advance(0.3);
    EXPECT_FALSE(source.isPlaying());
}

}  // namespace
