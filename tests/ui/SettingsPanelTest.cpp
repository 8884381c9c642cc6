/*
 * Works the settings panel by clicking its buttons, reached from the title screen, and checks the
 * effect on the sound manager and on the saved settings. Each sound has an on button and an off
 * button of which one is clickable at a time: clicking the on button switches the sound off and
 * brings up the other. Stored values are read through a closed and reopened store, so a choice
 * held only in memory would not pass.
 */
#include <gtest/gtest.h>

#include "engine/Settings.hpp"
#include "scenes/MenuGame.hpp"
#include "scenes/TitleScreen.hpp"
#include "services/SoundManager.hpp"
#include "ui/InGamePopup.hpp"

namespace quorvex::test {
namespace {

// The settings panel as the title screen's cog opens it.
class SettingsPanelTest : public MenuGame {
protected:
    // The cog is clicked after the title screen has run 12 frames, and the 40 frames after it let
    // the popup arrive, so that later clicks aim at buttons in their final place.
    void openSettings() {
        start("title_screen");
        frames(12);
        click(centre("cogButton"));
        frames(40);
        ASSERT_EQ(TitleScreen::instance->inGamePopup->getCurrentPanelId(), InGamePopup::SETTINGS);
    }
    static SoundManager& sound() { return *SoundManager::instance; }
    // The store as the next program run reads it.
    int stored(const char* key) {
        engine::Settings::close();
        engine::Settings::open(dataDir);
        // -1 stands for a missing key and cannot be mistaken for a saved 0 or 1.
        return engine::Settings::getInt(key, -1);
    }
};

// The steps build on each other: the third clicks the button that the second brought up. Music
// therefore ends off, and the effects, switched off and on again, end on.
TEST_F(SettingsPanelTest, EachSwitchFlipsItsStateSavesItAndShowsTheOtherButtonNextFrame) {
    openSettings();
    EXPECT_TRUE(clickable("musicOnButton"));
    EXPECT_FALSE(clickable("musicOffButton"));
    const struct {
        const char* press;
        const char* shownAfter;
        const char* key;
        int stored;
    } steps[] = {
        {"musicOnButton", "musicOffButton", "music on", 0},
        {"sfxOnButton", "sfxOffButton", "sfx on", 0},
        {"sfxOffButton", "sfxOnButton", "sfx on", 1},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.press);
        click(centre(s.press));
        // The two buttons swap on the frame after the click, not during it.
        frames(1);
        EXPECT_TRUE(clickable(s.shownAfter));
        EXPECT_FALSE(clickable(s.press));
        EXPECT_EQ(stored(s.key), s.stored);
    }
    EXPECT_EQ(sound().musicEnabled, 0);
    EXPECT_EQ(sound().sfxEnabled, 1);
}

// Switching music back on during the fade-out sets the flag but does not stop the fade, so the
// setting is on while nothing plays. A further off and on, with 60 frames of silence reached in
// between, starts it again.
TEST_F(SettingsPanelTest, MusicComesBackAtFullVolumeOnlyAfterItsFadeOutHasEnded) {
    openSettings();
    ASSERT_TRUE(sound().musicIsPlaying);
    click(centre("musicOnButton"));
    frames(1);
    // While the fade-out runs the manager still counts the music as playing.
    click(centre("musicOffButton"));
    EXPECT_EQ(sound().musicEnabled, 1);
    frames(60);
    EXPECT_FALSE(sound().musicIsPlaying) << "the fade went on to silence";

    frames(1);
    click(centre("musicOnButton"));
    frames(60);
    click(centre("musicOffButton"));
    EXPECT_TRUE(sound().musicIsPlaying);
    // Checked with no wait after the click: the music restarts at its full level of 0.85 instead
    // of the silence the fade left behind.
    EXPECT_FLOAT_EQ(sound().musicAudioSource.volume(), 0.85f);
    EXPECT_EQ(stored("music on"), 1);
}

TEST_F(SettingsPanelTest, BackClosesThePopupAndTheChoicesSurviveARestart) {
    openSettings();
    click(centre("musicOnButton"));
    click(centre("sfxOnButton"));
    frames(1);
    click(centre("backButton"));
    frames(40);
    EXPECT_FALSE(TitleScreen::instance->inGamePopup->isOpen());
    EXPECT_FALSE(TitleScreen::instance->inGamePopup->darkBackground->activeSelf());

    // The new run has to take both values from the store, which shows that closing the panel needs
    // no separate save step.
    restartProgram();
    start("intro");
    EXPECT_EQ(sound().musicEnabled, 0);
    EXPECT_EQ(sound().sfxEnabled, 0);
}

}  // namespace
}  // namespace quorvex::test
