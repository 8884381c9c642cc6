// The score panel leads nowhere that does not exist: Escape leads to the
// title screen; while there is no character panel, its button is hidden, and
// switching to a missing panel keeps the current one.
#include <gtest/gtest.h>

#include "engine/Scenes.hpp"
#include "engine/Templates.hpp"
#include "scenes/TransitionController.hpp"
#include "ui/InGamePopup.hpp"
#include "ui/PopupGame.hpp"
#include "ui/ScorePanel.hpp"
#include "ui/SimpleButton.hpp"

namespace quorvex::test {
namespace {

class DeadEnds : public PopupGame {
protected:
    void openScorePanel() {
        popup().open(InGamePopup::SCORE);
        frames(ARRIVED);
        ASSERT_EQ(popup().getCurrentPanelId(), InGamePopup::SCORE);
    }
    static bool clickable(const char* button) {
        return SimpleButton::clickableCentres().contains(button);
    }
};

TEST_F(DeadEnds, EscapeOnTheScorePanelFadesToTheTitleScreen) {
    startApp(std::to_string(2 + ARRIVED + 1) + " escape\n");
    frames(2);
    openScorePanel();
    frames(30);
    EXPECT_EQ(engine::Scenes::current(), TransitionController::TITLE);
    EXPECT_TRUE(clickable("playButton"));
    EXPECT_FALSE(GameController::instance) << "the game scene is gone";
}

TEST_F(DeadEnds, WithoutACharacterPanelItsButtonIsHiddenAndSwitchingKeepsTheScorePanel) {
    ASSERT_FALSE(engine::Templates::find(InGamePopup::CHARACTER_PANEL));
    openScorePanel();
    const engine::Ref<engine::GameObject> scorePanel(popup().currentPanel.get());
    EXPECT_FALSE(clickable("characterSelectButton"));
    ASSERT_TRUE(clickable("playButton"));
    EXPECT_NEAR(SimpleButton::clickableCentres().at("playButton").x, 320, 1) << "in the middle";

    engine::Log::Capture log;
    popup().switchPanel(InGamePopup::CHARACTER);
    frames(2);
    EXPECT_TRUE(log.contains("popup: no panel template for id 2"));
    EXPECT_EQ(popup().getCurrentPanelId(), InGamePopup::SCORE);
    EXPECT_TRUE(scorePanel) << "the score panel stays";
}

}  // namespace
}  // namespace quorvex::test
