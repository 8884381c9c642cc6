/*
 * Plays the pause menu through scripted input in the whole headless game. The centres of the
 * buttons exist only once the menu is shown, but a script is fixed when the program starts. The
 * tap tests therefore use two runs: pausedButtons() pauses one to read the centres, and
 * pauseAndTap() or a script of the test's own starts another that taps them. This relies on both
 * runs laying the buttons out alike.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "engine/Settings.hpp"
#include "engine/Time.hpp"
#include "game/GameFixture.hpp"
#include "ui/InGamePopup.hpp"
#include "ui/ScorePanel.hpp"
#include "ui/SimpleButton.hpp"

namespace quorvex::test {
namespace {

// The headless game paused from the keyboard; buttons are tapped at the
// centres the report gives, as scripted input would.
class PauseMenuTest : public GameFixture {
protected:
    static constexpr int PAUSE_FRAME = 5;
    // The tap comes after PAUSE_FRAME so that the menu is up and its buttons can be hit.
    static constexpr int TAP_FRAME = 10;

    // The report's centres of the buttons shown once the game is paused.
    std::map<std::string, engine::Vec2> pausedButtons() {
        startApp(std::to_string(PAUSE_FRAME) + " escape\n");
        frames(PAUSE_FRAME + 2);
        return SimpleButton::clickableCentres();
    }
    // A new program run that pauses, then taps `at`.
    void pauseAndTap(engine::Vec2 at) {
        std::ostringstream script;
        script << PAUSE_FRAME << " escape\n"
               << TAP_FRAME << " pointer down " << at.x << " " << at.y << "\n"
               << TAP_FRAME + 1 << " pointer up " << at.x << " " << at.y << "\n";
        startApp(script.str());
        // These frames cover the pause but not the release at TAP_FRAME + 1, so the menu must
        // still be up. The test can now change the run's values before its own frames(2) completes
        // the click.
        frames(TAP_FRAME);
        ASSERT_TRUE(controller().pauseMenu->activeSelf());
        ASSERT_TRUE(controller().isPaused());
    }
    InGamePopup& popup() { return *dynamic_cast<InGamePopup*>(controller().popup.get()); }
};

TEST_F(PauseMenuTest, EscapeShowsTheMenuWithItsThreeButtons) {
    const auto buttons = pausedButtons();
    EXPECT_TRUE(controller().pauseMenu->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    for (const char* name : {"resumeButton", "restartButton", "exitButton", "cogButton"})
        EXPECT_EQ(buttons.count(name), 1u) << name;
    EXPECT_GT(buttons.at("resumeButton").y, buttons.at("restartButton").y);
    EXPECT_GT(buttons.at("restartButton").y, buttons.at("exitButton").y);
}

TEST_F(PauseMenuTest, ResumeHidesTheMenuAndRestoresTheRunsSpeed) {
    const engine::Vec2 resume = pausedButtons().at("resumeButton");
    pauseAndTap(resume);
    // A speed other than 1 shows that resuming goes back to the run's own time scale and not to a
    // fixed one.
    run().timeScale = 1.2f;
    frames(2);
    EXPECT_FALSE(controller().pauseMenu->activeSelf());
    EXPECT_FALSE(controller().isPaused());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.2f);
}

TEST_F(PauseMenuTest, CogButtonPausesAndResumes) {
    const engine::Vec2 cog = pausedButtons().at("cogButton");
    std::ostringstream script;
    // The same button is tapped twice, with releases at frames 6 and 16. The checks after 8 and 18
    // frames see the game paused by the first tap and running again after the second.
    for (int tap : {5, 15}) {
        script << tap << " pointer down " << cog.x << " " << cog.y << "\n"
               << tap + 1 << " pointer up " << cog.x << " " << cog.y << "\n";
    }
    startApp(script.str());
    frames(8);
    EXPECT_TRUE(controller().pauseMenu->activeSelf());
    EXPECT_TRUE(controller().isPaused());
    frames(10);
    EXPECT_FALSE(controller().pauseMenu->activeSelf());
    EXPECT_FALSE(controller().isPaused());
}

TEST_F(PauseMenuTest, LosingFocusPausesUnlessAPanelIsOpen) {
    frames(2);
    engine::App::focusChanged(false);
    EXPECT_TRUE(controller().pauseMenu->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0);

    // The menu is hidden by hand, so that if it showed after the second loss of focus, that loss
    // would be the cause.
    controller().pauseMenu->setActive(false);
    popup().open(InGamePopup::SCORE);
    frames(2);
    engine::App::focusChanged(false);
    EXPECT_FALSE(controller().pauseMenu->activeSelf()) << "the score panel stays on its own";
}

TEST_F(PauseMenuTest, RestartResetsTheRunAndReloadsTheGame) {
    const engine::Vec2 restart = pausedButtons().at("restartButton");
    pauseAndTap(restart);
    run().score = 5;
    run().timeScale = 1.3f;
    // The reference turns false once the old controller is destroyed, which tells a real reload
    // from a scene that was merely reset.
    const engine::Ref<GameController> before(&controller());
    frames(2);
    // The click hides the menu and resets the run at once. The scene itself is replaced only after
    // the fade.
    EXPECT_FALSE(controller().pauseMenu->activeSelf());
    EXPECT_EQ(run().score, 0);
    EXPECT_FLOAT_EQ(run().timeScale, 1.0f);
    frames(30);  // the fade to black, then the load
    EXPECT_FALSE(before) << "the old game scene is gone";
    ASSERT_TRUE(GameController::instance);
    EXPECT_FALSE(controller().pauseMenu->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

// Leaving gives up the run: its 8 points are dropped and do not replace the best of 3, which is
// also the value in the settings.
TEST_F(PauseMenuTest, ExitLeadsToTheScorePanelWithNothingToSettle) {
    const engine::Vec2 exit = pausedButtons().at("exitButton");
    pauseAndTap(exit);
    GameController::bestScore = 3;
    run().score = 8;
    frames(2);
    EXPECT_FALSE(controller().pauseMenu->activeSelf());
    EXPECT_EQ(run().score, 0);
    EXPECT_EQ(popup().getCurrentPanelId(), InGamePopup::SCORE);
    EXPECT_EQ(controller().currentPanelId(), PanelHost::SCORE);
    ASSERT_TRUE(popup().currentPanel);
    EXPECT_NE(popup().currentPanel->get<ScorePanel>(), nullptr);
    EXPECT_EQ(GameController::bestScore, 3);
    EXPECT_EQ(engine::Settings::getInt("best score"), 3);
    EXPECT_TRUE(controller().darkBackground->activeSelf());
    // Forty frames outlast the popup's slide of 32, after which the popup holds time at 0 in place
    // of the pause menu.
    frames(40);
    EXPECT_EQ(engine::Time::timeScale(), 0) << "the arrived popup holds the game";
    EXPECT_EQ(SimpleButton::clickableCentres().count("resumeButton"), 0u);
    EXPECT_EQ(SimpleButton::clickableCentres().count("playButton"), 1u);
}

}  // namespace
}  // namespace quorvex::test
