/*
 * Plays the intro scene frame by frame in the headless program and checks its skip by a press, its
 * stored sound switches and the steps at which sounds, the last picture and the fade come. Each
 * test calls start() first, which also empties the list of started clips, so the counts cover the
 * intro's own frames. The scene is then observed through the intro component, its transition and
 * the name of the current scene.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Audio.hpp"
#include "engine/Settings.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/World.hpp"
#include "scenes/MenuGame.hpp"
#include "scenes/ZandovoIntro.hpp"
#include "services/SoundManager.hpp"

namespace quorvex::test {
namespace {

class IntroTest : public MenuGame {
protected:
    // Searches the root objects anew on each call and gives null when none carries the intro, so
    // tests also use it to ask whether the scene is still open.
    static ZandovoIntro* intro() {
        for (engine::GameObject* o : engine::World::instance().roots())
            if (auto* found = o->get<ZandovoIntro>()) return found;
        return nullptr;
    }
    // The null check comes first because the intro is gone once the title has loaded.
    static bool fadingToTitle() {
        return intro() && fadingTo(intro()->transition.get(), "title_screen");
    }
    // Counts starts since start() cleared the list. The count is cumulative, so a sound played
    // twice gives 2.
    static long started(const char* path) {
        const auto& clips = engine::Audio::startedClips();
        return std::count(clips.begin(), clips.end(), path);
    }
};

TEST_F(IntroTest, APressOnTheFirstStepGoesStraightToTheTitleFade) {
    start("intro");
    // The scene still opens black, so the fade is done as soon as it starts.
    press({320, 480});
    EXPECT_EQ(engine::Scenes::current(), "title_screen");
}

TEST_F(IntroTest, APressLaterSkipsTheRestOfTheAnimation) {
    start("intro");
    frames(40);
    press({100, 100});
    ASSERT_TRUE(fadingToTitle());
    // The 40 frames before the press left the timer at 40, and the step with the press does not
    // advance it.
    EXPECT_EQ(intro()->runningTimer, 40) << "the pressed step shows no picture";
    frames(8);
    EXPECT_TRUE(intro()) << "ten frames of fade";
    frames(1);
    EXPECT_EQ(engine::Scenes::current(), "title_screen");
}

TEST_F(IntroTest, SoundSwitchesAreOnUnlessStoredOff) {
    struct Case {
        const char* name;
        int music, sfx;  // -1: never stored
        int musicEnabled, sfxEnabled;
    };
    for (const Case& c : {Case{"nothing stored", -1, -1, 1, 1}, Case{"music off", 0, -1, 0, 1},
                          Case{"effects off", 1, 0, 1, 0}}) {
        SCOPED_TRACE(c.name);
        // The data folder outlives restartProgram(), so without this a case would inherit the
        // switches stored by the one before.
        std::filesystem::remove_all(dataDir);
        engine::Settings::open(dataDir);
        // A value of -1 leaves the key unwritten, which is how the default of 1 gets tested.
        if (c.music >= 0) engine::Settings::setInt("music on", c.music);
        if (c.sfx >= 0) engine::Settings::setInt("sfx on", c.sfx);
        engine::Settings::save();
        // Settings are saved and closed before start(), so the program has to find them in the
        // data folder.
        engine::Settings::close();
        start("intro");
        ASSERT_TRUE(SoundManager::instance);
        EXPECT_EQ(SoundManager::instance->musicEnabled, c.musicEnabled);
        EXPECT_EQ(SoundManager::instance->sfxEnabled, c.sfxEnabled);
        restartProgram();
    }
}

TEST_F(IntroTest, ThudsJingleAndTheHeldLastPictureComeAtTheirSteps) {
    start("intro");
    // Step numbers from the first one: the thuds follow the steps that end at 31, 59 and 131.
    const struct {
        int step;
        long thuds, jingles;
    } marks[] = {{31, 0, 0},  {32, 1, 0},  {59, 1, 0}, {60, 2, 0},
                 {132, 3, 0}, {179, 3, 0}, {180, 3, 1}};
    // Steps run so far. The marks are absolute, so each round runs the difference: 31 frames, then
    // 1, then 27 to reach 59.
    int done = 0;
    for (const auto& m : marks) {
        frames(m.step - done);
        done = m.step;
        EXPECT_EQ(started("sfx/land3"), m.thuds) << "after step " << m.step;
        EXPECT_EQ(started("sfx/zandovo_sound"), m.jingles) << "after step " << m.step;
    }
    // The last mark was 180, so this runs 56 more. The timer is then 1, ten more frames make step
    // 246 without a fade, and step 247 starts it.
    frames(236 - done);
    EXPECT_EQ(intro()->finishedTimer, 1);
    EXPECT_EQ(intro()->gameObject().get<engine::SpriteRenderer>()->sprite(),
              engine::Resources::sprite("zandovo_intro/intro0118"));
    frames(10);
    EXPECT_FALSE(fadingToTitle()) << "the last picture is held 11 steps";
    frames(1);
    EXPECT_TRUE(fadingToTitle());
    frames(10);
    EXPECT_EQ(engine::Scenes::current(), "title_screen");
}

}  // namespace
}  // namespace quorvex::test
