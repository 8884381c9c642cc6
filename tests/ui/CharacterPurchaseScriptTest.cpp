// A whole purchase played by an input script, as a tool or a bot plays the
// game: from a store holding 1,000 coins, pause, leave the run, open the
// characters, buy the knight, select him and fall into a new run with him.
// Each tap goes at the centre the previous session's --report gave for the
// button; as a seed and a script repeat a run frame for frame, every session
// replays the taps before it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "ProgramReport.hpp"
#include "TempDir.hpp"
#include "engine/App.hpp"
#include "engine/Settings.hpp"
#include "game/GameController.hpp"
#include "scenes/GameScenes.hpp"
#include "services/Achievements.hpp"

namespace quorvex::test {
namespace {

class CharacterPurchaseScript : public ::testing::Test {
protected:
    // The --report of a fresh program on a fresh store of 1,000 coins that
    // plays `script` for `frames` frames.
    std::string play(int frames) {
        engine::App::resetForTests();
        GameController::progress = {};
        Achievements::clearReported();
        registerScenes();
        const testing_support::TempDir temp("quorvex-purchase");
        const std::filesystem::path data = temp.path() / "data";
        EXPECT_TRUE(engine::Settings::open(data));
        engine::Settings::setInt("total coins", 1000);
        engine::Settings::save();
        engine::Settings::close();

        engine::AppOptions options;
        options.headless = true;
        options.seed = 3;
        options.frames = frames;
        options.assetDir = QUORVEX_ASSET_DIR;
        options.dataDir = data;
        options.inputScript = temp.path() / "input.txt";
        options.report = temp.path() / "report.json";
        std::ofstream(*options.inputScript) << script.str();
        {
            engine::App app(options);
            testing_support::reportAsTheProgram(app);
            EXPECT_TRUE(app.start("game"));
            app.run();
        }
        std::stringstream report;
        report << std::ifstream(*options.report).rdbuf();
        engine::App::resetForTests();
        return report.str();
    }
    // A press and a release at the button's reported centre from frame `at` on.
    void tap(const std::string& report, const std::string& button, int at) {
        std::smatch m;
        const std::regex centre("\"" + button + "\": \\[(\\d+), (\\d+)\\]");
        ASSERT_TRUE(std::regex_search(report, m, centre)) << button << " in " << report;
        script << at << " pointer down " << m[1] << " " << m[2] << "\n"
               << at + 1 << " pointer up " << m[1] << " " << m[2] << "\n";
    }
    static std::string field(const std::string& report, const std::string& key) {
        std::smatch m;
        std::regex_search(report, m, std::regex("\"" + key + "\": (\"?[A-Za-z0-9_]*\"?)"));
        return m.empty() ? std::string() : m[1].str();
    }

    std::ostringstream script;
};

TEST_F(CharacterPurchaseScript, BuysTheKnightSelectsHimAndFallsIntoANewRunWithHim) {
    script << "5 escape\n";
    tap(play(15), "exitButton", 15);
    const std::string scorePanel = play(70);
    ASSERT_EQ(field(scorePanel, "panel"), "\"SCORE\"");
    tap(scorePanel, "characterSelectButton", 70);
    tap(play(120), "rightButton", 120);
    const std::string knight = play(130);
    EXPECT_EQ(field(knight, "panel"), "\"CHARACTER\"");
    tap(knight, "unlockButton", 130);
    const std::string bought = play(200);  // the tube has opened
    EXPECT_EQ(field(bought, "totalCoins"), "980");
    tap(bought, "selectButton", 200);
    const std::string newRun = play(300);
    EXPECT_EQ(field(newRun, "scene"), "\"game\"");
    EXPECT_EQ(field(newRun, "panel"), "\"NONE\"");
    EXPECT_EQ(field(newRun, "character"), "1") << "the knight";
    EXPECT_EQ(field(newRun, "totalCoins"), "980");
    EXPECT_EQ(field(newRun, "score"), "0");
}

}  // namespace
}  // namespace quorvex::test
