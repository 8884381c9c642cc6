// The sound manager on real objects and the silent audio backend: one
// instance kept across scene loads, the effect pool and its repeat guard,
// music with fades and the return after an advert, all counted in frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneFixture.hpp"
#include "engine/GameObject.hpp"

namespace {

using engine::Audio;
using quorvex::SoundManager;

struct SoundManagerTest : testing_support::SceneFixture {
    // Makes a manager from its template and switches music and effects on, so the tests do not
    // depend on stored settings.
    SoundManager& make() {
        engine::GameObject* o = engine::Templates::instantiate(SoundManager::TEMPLATE);
        auto* sm = o ? o->get<SoundManager>() : nullptr;
        EXPECT_TRUE(sm);
        sm->musicEnabled = 1;
        sm->sfxEnabled = 1;
        return *sm;
    }
    SoundManager::Clip clip(const char* path) {
        auto c = Audio::clip(path);
        EXPECT_TRUE(c) << path;
        return c;
    }
};

TEST_F(SoundManagerTest, OneInstanceLivesAcrossSceneLoads) {
    // Both scenes build a manager of their own, as the test needs a second one to appear while the
    // first is alive.
    engine::Scenes::add("intro", [] { engine::Templates::instantiate(SoundManager::TEMPLATE); });
    engine::Scenes::add("title", [] { engine::Templates::instantiate(SoundManager::TEMPLATE); });
    EXPECT_FALSE(SoundManager::instance);

    engine::Scenes::loadNow("intro");
    SoundManager* first = SoundManager::instance.get();
    ASSERT_TRUE(first);
    ASSERT_TRUE(first->musicAudioClip);
    EXPECT_EQ(first->musicAudioClip->path(), "music/endless_platformer_mas");
    EXPECT_TRUE(first->gameObject().survivesSceneLoad());

    engine::Scenes::loadNow("title");  // its own sound manager defers to the first
    // Destroyed objects are removed at the end of a frame, so the extra manager can be missing
    // from the roots only after this.
    frame();
    EXPECT_EQ(SoundManager::instance.get(), first);
    ASSERT_EQ(world.roots().size(), 1u);
    EXPECT_EQ(world.roots()[0], &first->gameObject());

    // Clearing the world takes the surviving manager too, and the shared instance must then read
    // as empty instead of pointing at a dead object.
    world.clear();
    EXPECT_FALSE(SoundManager::instance);
}

TEST_F(SoundManagerTest, TheSameClipIsNotStartedTwiceWithinEightFrames) {
    struct Request {
        int frame;
        const char* clip;
    };
    struct Case {
        const char* what;
        std::vector<Request> requests;
        std::vector<std::string_view> want;
    };
    const Case cases[] = {
        {"three frames apart: once", {{0, "sfx/jump2"}, {3, "sfx/jump2"}}, {"sfx/jump2"}},
        {"seven frames apart: once", {{0, "sfx/jump2"}, {7, "sfx/jump2"}}, {"sfx/jump2"}},
        {"eight frames apart: twice",
         {{0, "sfx/jump2"}, {8, "sfx/jump2"}},
         {"sfx/jump2", "sfx/jump2"}},
        {"nine frames apart: twice",
         {{0, "sfx/jump2"}, {9, "sfx/jump2"}},
         {"sfx/jump2", "sfx/jump2"}},
        {"a different clip between lifts the guard",
         {{0, "sfx/jump2"}, {1, "sfx/land3"}, {2, "sfx/jump2"}},
         {"sfx/jump2", "sfx/land3", "sfx/jump2"}},
        {"a dropped request does not restart the count",
         {{0, "sfx/jump2"}, {5, "sfx/jump2"}, {8, "sfx/jump2"}},
         {"sfx/jump2", "sfx/jump2"}},
        {"same frame: once", {{0, "sfx/jump2"}, {0, "sfx/jump2"}}, {"sfx/jump2"}},
    };
    // The request frames are absolute. For requests at 0, 5 and 8 the loop steps 0, 5 and 3
    // frames; the one at 5 is dropped, and the one at 8 plays because it is counted from 0.
    // Counted from 5 it would be only three frames on and would be dropped.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The manager of the last case has to go first, or the new one would defer to it and carry
        // on with its guard.
        world.clear();
        SoundManager& sm = make();
        Audio::clearStartedClips();
        int at = 0;
        for (const Request& r : c.requests) {
            frames(r.frame - at);
            at = r.frame;
            sm.playSound(clip(r.clip), 1, false);
        }
        EXPECT_EQ(Audio::startedClips(), c.want);
    }
}

TEST_F(SoundManagerTest, EffectsTakeThePoolSlotsInTurn) {
    SoundManager& sm = make();
    const char* paths[] = {"sfx/jump2", "sfx/land3",  "sfx/dash",    "sfx/tic3",
                           "sfx/warp2", "sfx/unlock", "sfx/upgrade", "sfx/spring2"};
    // All eight clips differ, so the repeat guard drops none although they come in the same frame.
    for (const char* p : paths) sm.playSound(clip(p), 0.5f, false);
    EXPECT_EQ(Audio::startedClips().size(), 8u);
    // The eighth reuses the first slot, cutting it off.
    EXPECT_EQ(sm.audioSources[0].clip()->path(), "sfx/spring2");
    // Eight sounds over seven slots: the index wraps to 0 for the eighth and then points at slot
    // 1, where the looping sound below lands.
    EXPECT_EQ(sm.indexSound, 1);
    for (std::size_t i = 1; i < 7; ++i) {  // the other six of the seven sources
        EXPECT_EQ(sm.audioSources[i].clip()->path(), paths[i]);
        EXPECT_FLOAT_EQ(sm.audioSources[i].volume(), 0.5f);
        EXPECT_TRUE(sm.audioSources[i].isPlaying());
    }
    EXPECT_FALSE(sm.musicAudioSource.isPlaying());

    sm.playSound(clip("sfx/magnet_alt"), 1, true);
    EXPECT_TRUE(sm.audioSources[1].loop());
    frames(600);  // ten seconds: the one-shots are over, the loop is not
    EXPECT_TRUE(sm.audioSources[1].isPlaying());
    sm.stopSound(clip("sfx/coin_spend"));  // held by no source: nothing changes
    EXPECT_TRUE(sm.audioSources[1].isPlaying());
    sm.stopSound(clip("sfx/magnet_alt"));
    EXPECT_FALSE(sm.audioSources[1].isPlaying());
}

TEST_F(SoundManagerTest, SwitchedOffSoundsAreDroppedNotQueued) {
    SoundManager& sm = make();
    sm.sfxEnabled = 0;
    sm.musicEnabled = 0;
    sm.playSound(clip("sfx/jump2"), 1, false);
    sm.playMusic(sm.musicAudioClip, 0.85f);
    sm.fadeInMusic();
    // Frames run both while the switches are off and after they are on again, so a request that
    // had been kept would show up in the second stretch.
    frames(40);
    sm.sfxEnabled = 1;
    sm.musicEnabled = 1;
    frames(40);
    EXPECT_TRUE(Audio::startedClips().empty());
    EXPECT_FALSE(sm.musicIsPlaying);
}

TEST_F(SoundManagerTest, PlayMusicStartsTheTrackOnlyWhenItIsNotPlaying) {
    SoundManager& sm = make();
    // Music volume is scaled up over a manager's first frames. Letting that pass first makes the
    // source's volume equal to the one asked for.
    frames(SoundManager::AD_RAMP);
    engine::Log::Capture log;
    sm.playMusic(sm.musicAudioClip, 0.6f);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"play music"});
    EXPECT_EQ(Audio::startedClips(), std::vector<std::string_view>{"music/endless_platformer_mas"});
    EXPECT_TRUE(sm.musicAudioSource.loop());
    EXPECT_FLOAT_EQ(sm.musicAudioSource.volume(), 0.6f);

    // Another clip and another volume while the track plays: the whole call is ignored, so the
    // log, the started clips, the source's clip and both volumes stay as they were.
    sm.playMusic(clip("sfx/jump2"), 0.2f);
    frame();
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(Audio::startedClips().size(), 1u);
    EXPECT_EQ(sm.musicAudioSource.clip(), sm.musicAudioClip);
    EXPECT_FLOAT_EQ(sm.musicAudioSource.volume(), 0.6f);
    EXPECT_FLOAT_EQ(sm.musicCurrentVolume, 0.6f);
}

TEST_F(SoundManagerTest, FadesRunOverFramesEvenWhileThePauseHoldsTime) {
    // With time scaled to 0 the frames still run, so a fade that counted scaled time would never
    // move.
    engine::Time::setTimeScale(0);
    SoundManager& sm = make();
    frames(SoundManager::AD_RAMP);
    sm.playMusic(sm.musicAudioClip, 0.85f);  // the usual music volume

    sm.fadeOutMusic();
    // From 0.85 to 0.01 in 42 frames is 0.02 a frame. The 43rd has only 0.01 left to take and ends
    // at exactly 0, where the playing flag drops as well.
    frames(42);
    EXPECT_TRUE(sm.musicIsPlaying);
    EXPECT_NEAR(sm.musicAudioSource.volume(), 0.01f, 1e-4f);
    frame();
    EXPECT_FALSE(sm.musicIsPlaying);
    EXPECT_FALSE(sm.musicFadingOut);
    EXPECT_FLOAT_EQ(sm.musicAudioSource.volume(), 0);
    EXPECT_TRUE(sm.musicAudioSource.isPlaying());  // silent, not stopped

    sm.fadeInMusic();
    frame();
    EXPECT_TRUE(sm.musicIsPlaying);
    // With the frame above this makes 28, and the fade is still running. The 29th ends it at the
    // volume given to playMusic(), which the fade out did not forget.
    frames(27);
    EXPECT_TRUE(sm.musicFadingIn);
    frame();
    EXPECT_FALSE(sm.musicFadingIn);
    EXPECT_FLOAT_EQ(sm.musicAudioSource.volume(), 0.85f);

    // Music switched off first: no fade, the volume stays.
    sm.musicEnabled = 0;
    sm.fadeOutMusic();
    frames(50);
    EXPECT_TRUE(sm.musicIsPlaying);
    EXPECT_FLOAT_EQ(sm.musicAudioSource.volume(), 0.85f);
    // One start in the whole test: fading in brings back the silent track and does not start it
    // again.
    EXPECT_EQ(Audio::startedClips().size(), 1u);
}

TEST_F(SoundManagerTest, MusicRampsUpAtStartAndAfterAnAdvert) {
    SoundManager& sm = make();
    // No frames are run beforehand here, unlike in the tests above, because the ramp itself is
    // what is measured.
    sm.playMusic(sm.musicAudioClip, 0.8f);
    const auto expectRamp = [&](const char* what) {
        SCOPED_TRACE(what);
        for (int k = 1; k <= 20; ++k) {
            frame();
            // The volume rises by a twentieth of 0.8 each frame, so frame 10 expects 0.4 and frame
            // 20 the full 0.8. The extra frame after the loop checks that it stays there.
            EXPECT_NEAR(sm.musicAudioSource.volume(), 0.8f * k / 20, 1e-5f) << "frame " << k;
        }
        frame();
        EXPECT_FLOAT_EQ(sm.musicAudioSource.volume(), 0.8f);
    };
    expectRamp("first frames of its life");

    quorvex::PlatformBridge::RewardedAdIsDisplayed = true;
    // While the advert shows, the timer is held at 0 and the music is silent but still counts as
    // playing, so no new playMusic() is needed afterwards.
    frames(5);
    EXPECT_EQ(sm.adLastDisplayedTimer, 0);
    EXPECT_FLOAT_EQ(sm.musicAudioSource.volume(), 0);
    EXPECT_TRUE(sm.musicIsPlaying);
    quorvex::PlatformBridge::RewardedAdIsDisplayed = false;
    expectRamp("after the advert");

    // Far more frames than the timer's limit of 1000, to show that it stops there and the volume
    // no longer changes.
    frames(2000);
    EXPECT_EQ(sm.adLastDisplayedTimer, 1000) << "held there";
    EXPECT_FLOAT_EQ(sm.musicAudioSource.volume(), 0.8f);
}

}  // namespace
