// Without a display the game says so and stops, rather than running in a
// window nobody can see; a driver that shows nothing is used only on request.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "TempDir.hpp"
#include "TestSupport.hpp"
#include "engine/Renderer.hpp"

namespace {

namespace fs = std::filesystem;

struct DriverCase {
    const char* driver;
    const char* requested;  // SDL_VIDEODRIVER, null when unset
    bool shows;
};

TEST(NoDisplay, DriversThatShowNothingAreTakenOnlyWhenAskedForByName) {
    const DriverCase cases[] = {
        {"x11", nullptr, true},
        {"wayland", "", true},
        {"KMSDRM", nullptr, true},
        {"offscreen", nullptr, false},
        {"dummy", nullptr, false},
        {"offscreen", "x11", false},
        {"offscreen", "offscreen", true},
        {"dummy", "DUMMY", true},
        {"offscreen", "x11,offscreen", true},
        {"offscreen", "offscreen2", false},
    };
    for (const DriverCase& c : cases) {
        EXPECT_EQ(engine::Renderer::driverShowsWindows(c.driver, c.requested), c.shows)
            << c.driver << " with SDL_VIDEODRIVER=" << (c.requested ? c.requested : "(unset)");
    }
}

// The game itself, started with no display and no driver asked for.
TEST(NoDisplay, TheGameStopsWithOneLineNamingHeadless) {
    const testing_support::TempDir temp{"quorvex-no-display"};
    const fs::path& dir = temp.path();
    const fs::path err = dir / "stderr.txt";
    // The frame limit and the timeout only bound a faulty run that opens an
    // invisible window instead.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 " +
                                (fs::path(QUORVEX_BINARY_DIR) / "quorvex").string() +
                                " --frames 600 --data-dir " + (dir / "data").string() + " 2>" +
                                err.string() + " >/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    const int code = WEXITSTATUS(status);
    EXPECT_NE(code, 0);
    EXPECT_NE(code, 124) << "it ran until the timeout";

    std::ifstream in(err);
    std::string line, found;
    while (std::getline(in, line)) {
        if (line.find("no display") != std::string::npos) found = line;
    }
    EXPECT_NE(found.find("--headless"), std::string::npos) << "the line: " << found;
    EXPECT_FALSE(fs::exists(dir / "data")) << "no settings store was opened";
}

}  // namespace
