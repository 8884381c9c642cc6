// The whole game against a score server that is down, never answers or
// answers garbage: the high-score panel opens, takes a name, submits and
// goes back to the score panel, and the next run plays as ever.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Input.hpp"
#include "engine/Time.hpp"
#include "services/HighScore.hpp"
#include "services/LoopbackScores.hpp"
#include "ui/HighscoresPanel.hpp"
#include "ui/PanelGame.hpp"

namespace quorvex::test {
namespace {

enum class Fault { DOWN, SILENT, GARBAGE };

struct BadServer {
    const char* name;
    Fault fault;
};

class BadScoreServer : public PanelGame, public testing::WithParamInterface<BadServer> {
protected:
    void SetUp() override {
        switch (GetParam().fault) {
            case Fault::DOWN: {
                // A port that was free a moment ago: nothing listens there now.
                const std::string url = testing_support::SilentServer().url();
                HighScore::serverOverride = url;
                break;
            }
            case Fault::SILENT:
                silent = std::make_unique<testing_support::SilentServer>();
                HighScore::serverOverride = silent->url();
                break;
            case Fault::GARBAGE:
                garbage.push_back(std::make_unique<testing_support::SlowServer>(
                    std::string(HighScore::RETRIEVE_PATH), std::chrono::milliseconds(0),
                    // It parses: names no player could enter, scores no run makes.
                    "result=1_5_\xff\xfe\x01|2_-7_" + std::string(5000, 'w') +
                        "|3_2147483647_<b>|_|||"));
                garbage.push_back(std::make_unique<testing_support::SlowServer>(
                    std::string(HighScore::SUBMIT_PATH), std::chrono::milliseconds(0),
                    std::string("\0\0<html>", 8)));
                break;
        }
        PopupGame::SetUp();
    }
    void TearDown() override {
        HighScore::serverOverride.reset();
        PopupGame::TearDown();
    }
    void typeText(const std::string& text) {
        pointerFrame([&] { engine::Input::addText(text); });
    }

    std::unique_ptr<testing_support::SilentServer> silent;
    std::vector<std::unique_ptr<testing_support::SlowServer>> garbage;
};

TEST_P(BadScoreServer, LeavesThePanelAndTheNextRunPlayable) {
    frames(2);
    GameController::bestScore = 30;
    run().score = 30;
    // The way the game opens it: from the start option, over the score panel.
    popup().open(InGamePopup::HIGHSCORES);
    frames(ARRIVED);
    ASSERT_EQ(popup().getCurrentPanelId(), InGamePopup::HIGHSCORES);
    auto* panel = popup().currentPanel->get<HighscoresPanel>();
    ASSERT_NE(panel, nullptr);

    typeText("bob");
    ASSERT_TRUE(clickable("submitButton"));
    click("submitButton");
    frames(ARRIVED);
    EXPECT_FALSE(clickable("submitButton")) << "taken, whatever the server makes of it";
    EXPECT_EQ(panel->scorePage, 0);

    click("backButton");
    frames(ARRIVED);
    EXPECT_EQ(popup().getCurrentPanelId(), InGamePopup::SCORE);
    const engine::Ref<GameController> ended(&controller());
    click("playButton");
    frames(30);  // the fade, then the new game scene
    EXPECT_FALSE(ended);
    ASSERT_TRUE(GameController::instance);
    EXPECT_EQ(controller().currentPanelId(), PanelHost::NONE);
    EXPECT_GT(engine::Time::timeScale(), 0);
    frames(120);
    EXPECT_GT(engine::Time::timeScale(), 0) << "a run that plays on";
    if (GetParam().fault == Fault::SILENT) {
        EXPECT_GT(HighScore::instance->poster.pending(), 0u) << "all this while still waiting";
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, BadScoreServer,
                         testing::Values(BadServer{"Down", Fault::DOWN},
                                         BadServer{"NeverAnswers", Fault::SILENT},
                                         BadServer{"AnswersGarbage", Fault::GARBAGE}),
                         [](const testing::TestParamInfo<BadServer>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace quorvex::test
