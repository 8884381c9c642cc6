// The program itself, headless from its first frame: the intro, the title
// screen and the way into the game, as its --report tells them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "TempDir.hpp"

namespace {

namespace fs = std::filesystem;

// Runs the built program as a separate process and judges it by its exit status and the report it
// writes. The runs of one test share a data folder, report path and script path.
class MenuRunTest : public ::testing::Test {
protected:
    // The report of a run of `frames` frames with that input script and options.
    std::string run(int frames, const std::string& script = {}, const std::string& extra = {}) {
        const fs::path report = dir / "report.json";
        // Without this, a run that writes no report would hand back the one from the run before.
        fs::remove(report);
        std::string command = "timeout 60 " + (fs::path(QUORVEX_BINARY_DIR) / "quorvex").string() +
                              " --headless --seed 1 --frames " + std::to_string(frames) +
                              " --data-dir '" + (dir / "data").string() + "' --report '" +
                              report.string() + "' " + extra;
        if (!script.empty()) {
            // The unnamed stream closes at the end of this statement, so the script is complete on
            // disk before the program starts.
            std::ofstream(dir / "input.txt") << script;
            command += " --input '" + (dir / "input.txt").string() + "'";
        }
        // A failed run is recorded but does not stop the test. With no report to read the text
        // comes back empty, and scene() turns that into "(none)".
        EXPECT_EQ(std::system((command + " 2>/dev/null").c_str()), 0) << command;
        std::ifstream in(report);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static std::string scene(const std::string& report) {
        std::smatch m;
        return std::regex_search(report, m, std::regex("\"scene\": \"([a-z_]*)\"")) ? m[1].str()
                                                                                    : "(none)";
    }

    // Must stay declared before `dir`, which is initialised from it.
    const testing_support::TempDir temp{"quorvex-menu-run"};
    const fs::path dir = temp.path();
};

TEST_F(MenuRunTest, TheProgramOpensOnTheIntroAndReachesTheTitle) {
    EXPECT_EQ(scene(run(5)), "intro");
    // IntroTest sees the fade start at step 247 and the title loaded ten frames later, so 300
    // frames leave some room.
    EXPECT_EQ(scene(run(300)), "title");
}

TEST_F(MenuRunTest, TheSceneOptionAndARoomChooseTheFirstScene) {
    EXPECT_EQ(scene(run(5, {}, "--scene title")), "title");
    EXPECT_EQ(scene(run(5, {}, "--scene game")), "game");
    EXPECT_EQ(scene(run(5, {}, "--room LB_rb_15_dressed")), "game");
    // Called directly because run() expects exit status 0, while this start must end with 2.
    const int status = std::system(((fs::path(QUORVEX_BINARY_DIR) / "quorvex").string() +
                                    " --headless --scene nowhere 2>/dev/null")
                                       .c_str());
    EXPECT_EQ(WEXITSTATUS(status), 2) << "an unknown scene is refused";
}

TEST_F(MenuRunTest, ATapOnTheIntroSkipsToTheTitle) {
    // Each script line begins with the frame at which it applies: down at 10, up at 11, with the
    // rest of the 30 frames left for the fade.
    EXPECT_EQ(scene(run(30, "10 pointer down 320 480\n11 pointer up 320 480\n")), "title");
}

TEST_F(MenuRunTest, TheTitlesPlayButtonStartsTheGame) {
    // The first run only finds out where the button is. The second uses the same seed and presses
    // at frame 300, the length of the first, when the title is up.
    const std::string title = run(300);
    std::smatch m;
    ASSERT_TRUE(
        std::regex_search(title, m, std::regex("\"playButton\": \\[([0-9.]+), ([0-9.]+)\\]")))
        << title;
    const std::string at = m[1].str() + " " + m[2].str();
    const std::string game = run(330, "300 pointer down " + at + "\n301 pointer up " + at + "\n");
    EXPECT_EQ(scene(game), "game");
}

}  // namespace
