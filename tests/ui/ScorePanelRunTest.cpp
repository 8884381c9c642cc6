// The score panel in the headless game: the next run, and pictures of the
// pause menu and the score panel on two screen shapes (written under
// <build>/test-output for a person to look at).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/ImageFile.hpp"
#include "engine/Log.hpp"
#include "engine/Renderer.hpp"
#include "engine/Settings.hpp"
#include "engine/Templates.hpp"
#include "engine/Time.hpp"
#include "ui/InGamePopup.hpp"
#include "ui/PopupGame.hpp"
#include "ui/ScorePanel.hpp"
#include "ui/SimpleButton.hpp"
#include "ui/TextComponent.hpp"

namespace quorvex::test {
namespace {

class ScorePanelRunTest : public PopupGame {
protected:
    // The popup opened on the score panel after a run of that score.
    void endRun(int score) {
        run().score = score;
        popup().open(InGamePopup::SCORE);
    }

    void startSized(int width, int height, const std::string& script) {
        app.reset();
        engine::AppOptions options;
        std::filesystem::create_directories(dataDir);
        options.inputScript = dataDir / "input.txt";
        std::ofstream(*options.inputScript) << script;
        options.headless = true;
        options.width = width;
        options.height = height;
        options.seed = 3;
        options.assetDir = QUORVEX_ASSET_DIR;
        options.dataDir = dataDir;
        app = std::make_unique<engine::App>(options);
        ASSERT_TRUE(app->start("game"));
    }

    static void shoot(const std::string& name) {
        engine::Renderer::draw();
        const auto dir = std::filesystem::path(QUORVEX_BINARY_DIR) / "test-output";
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(engine::ImageFile::writePng(dir / name, engine::Renderer::readPixels()));
    }

    // Every clickable button lies on screen, clear of the others.
    static void expectButtonsOnScreen(engine::Vec2 screen, std::size_t count) {
        const auto centres = SimpleButton::clickableCentres();
        EXPECT_EQ(centres.size(), count);
        for (const auto& [name, at] : centres) {
            EXPECT_GT(at.x, 0) << name;
            EXPECT_LT(at.x, screen.x) << name;
            EXPECT_GT(at.y, 0) << name;
            EXPECT_LT(at.y, screen.y) << name;
            for (const auto& [other, there] : centres) {
                if (other == name) continue;
                EXPECT_GT((there - at).length(), 40) << name << " " << other;
            }
        }
    }
};

TEST_F(ScorePanelRunTest, SpaceStartsANewRunWithTheScoreReset) {
    constexpr int SPACE_FRAME = 50;
    startApp(std::to_string(SPACE_FRAME) + " space\n");
    engine::Log::Capture log;
    frames(2);
    GameController::totalCoins = 25;
    endRun(12);
    frames(ARRIVED);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(engine::Settings::getInt("best score"), 12);
    EXPECT_EQ(engine::Settings::getInt("total coins"), 25);
    EXPECT_FALSE(log.contains("space"));
    frames(SPACE_FRAME + 1 - 2 - ARRIVED);
    EXPECT_TRUE(log.contains("space"));
    EXPECT_EQ(run().score, 0);
    const engine::Ref<GameController> ended(&controller());
    frames(30);  // the fade, then the new game scene
    EXPECT_FALSE(ended);
    ASSERT_TRUE(GameController::instance);
    EXPECT_EQ(controller().scoreText->getValue(), 0);
    EXPECT_EQ(GameController::bestScore, 12) << "read back from the store";
    EXPECT_EQ(controller().currentPanelId(), PanelHost::NONE);
    EXPECT_GT(engine::Time::timeScale(), 0);
}

TEST_F(ScorePanelRunTest, PauseMenuAndScorePanelFitEveryScreenShape) {
    struct Shape {
        int w, h;
    };
    for (const Shape s : {Shape{640, 960}, Shape{1080, 2340}}) {
        const std::string size = std::to_string(s.w) + "x" + std::to_string(s.h);
        SCOPED_TRACE(size);
        startSized(s.w, s.h, "5 escape\n");
        frames(8);
        ASSERT_TRUE(controller().pauseMenu->activeSelf());
        shoot("pause_menu_" + size + ".png");
        expectButtonsOnScreen({float(s.w), float(s.h)}, 4);  // with the pause button

        controller().pauseMenu->setActive(false);
        GameController::bestScore = 20;
        GameController::totalCoins = 25;  // enough for the second character
        endRun(12);
        frames(ARRIVED);
        shoot("score_panel_" + size + ".png");
        // Play, characters, leaderboard, achievements, share, more games and the pause button.
        expectButtonsOnScreen({float(s.w), float(s.h)}, 7);
        EXPECT_TRUE(popup().currentPanel->get<ScorePanel>()->showNewLabel);
    }
}

}  // namespace
}  // namespace quorvex::test
