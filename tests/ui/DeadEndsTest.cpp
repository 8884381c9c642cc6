// The score panel leads nowhere that does not exist: Escape leads to the
// title screen, and switching to a panel that has no template keeps the
// current one.
#include <gtest/gtest.h>

#include "engine/Log.hpp"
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

TEST_F(DeadEnds, SwitchingToAnIdWithoutAPanelKeepsTheScorePanel) {
    openScorePanel();
    const engine::Ref<engine::GameObject> scorePanel(popup().currentPanel.get());
    constexpr auto unused = static_cast<InGamePopup::POPUP_ID>(4);  // no panel has this id

    engine::Log::Capture log;
    popup().switchPanel(unused);
    frames(2);
    EXPECT_TRUE(log.contains("popup: no panel template for id 4"));
    EXPECT_EQ(popup().getCurrentPanelId(), InGamePopup::SCORE);
    EXPECT_TRUE(scorePanel) << "the score panel stays";
    EXPECT_TRUE(clickable("playButton"));
}

}  // namespace
}  // namespace quorvex::test
