/*
 * Starts the whole game with the request for the high-score table set, and checks that the popup
 * opens on that table once. The request and the server address are statics that outlive a test, so
 * they are set before startApp() and put back in TearDown().
 */
#include <gtest/gtest.h>

#include "services/HighScore.hpp"
#include "services/LoopbackScores.hpp"
#include "ui/HighscoresPanel.hpp"
#include "ui/PopupGame.hpp"

namespace {

using quorvex::HighScore;
using quorvex::HighscoresPanel;
using quorvex::InGamePopup;

// What --highscores asks of the program: its first game scene opens the table.
struct HighscoresAtStart : quorvex::test::PopupGame {
    testing_support::LoopbackScores scores;

    void TearDown() override {
        HighscoresPanel::openAtStart = false;
        HighScore::serverOverride.reset();
        PopupGame::TearDown();
    }
};

TEST_F(HighscoresAtStart, FirstGameSceneOpensTheTableOnce) {
    scores.table->submit("quorvex", "bob", 12);
    HighscoresPanel::openAtStart = true;
    HighScore::serverOverride = scores.url();
    startApp();
    EXPECT_FALSE(HighscoresPanel::openAtStart);
    ASSERT_EQ(popup().getCurrentPanelId(), InGamePopup::HIGHSCORES);
    ASSERT_TRUE(testing_support::framesUntil(
        [this] { frames(1); }, [] { return !HighScore::instance->highScores.empty(); }));
    EXPECT_EQ(HighScore::instance->highScores[0].userName, "bob");
    EXPECT_EQ(HighScore::instance->retrieveUrl, scores.url() + "/php/retrieve_scores.php");

    // The request was used up by the first scene, so a second game scene in the same program run
    // starts with no panel.
    reloadScene();
    frames(1);
    EXPECT_EQ(popup().getCurrentPanelId(), InGamePopup::NONE);
}

}  // namespace
