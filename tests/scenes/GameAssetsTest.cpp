// A folder given as the game's assets that holds no game data stops the game
// with one line naming it; a single missing file is named and play goes on.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "scenes/GameAssets.hpp"

namespace quorvex::test {
namespace {

namespace fs = std::filesystem;

// The code stays -1 unless the command exits normally, and a normal exit status is never negative.
struct GameRun {
    int code = -1;
    std::vector<std::string> errorLines;
};

class GameAssetsTest : public ::testing::Test {
protected:
    // The process id and test name keep tests that run side by side out of each other's folders.
    // Removing the folder first clears what an earlier process with the same id may have left.
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("quorvex-assets-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    void touch(const fs::path& file) {
        // An output stream does not create folders, so without this the file would silently not be
        // written.
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "x";
    }
    // The built assets as links, all but `left out`.
    fs::path builtAssetsWithout(const fs::path& leftOut) {
        const fs::path root = dir / "assets";
        const fs::path built = QUORVEX_ASSET_DIR;
        for (const auto& entry : fs::recursive_directory_iterator(built)) {
            // Folders are skipped here and made again from the path of the files in them.
            if (!entry.is_regular_file()) continue;
            // The comparison is on the path below the asset root, so the caller passes a name such
            // as "sfx/jump2.wav", extension included.
            const fs::path relative = fs::relative(entry.path(), built);
            if (relative == leftOut) continue;
            fs::create_directories((root / relative).parent_path());
            // Level files are read only from inside the folder, never through
            // a link out of it; the rest may be linked.
            if (*relative.begin() == "levels") {
                fs::copy_file(entry.path(), root / relative);
            } else {
                fs::create_symlink(entry.path(), root / relative);
            }
        }
        return root;
    }
    // Plays five frames of the game scene in a separate process and collects what it writes to the
    // error stream. The error file and the data folder lie in the test's own folder, beside the
    // assets and not in them.
    GameRun runGame(const fs::path& assets) {
        const fs::path err = dir / "stderr.txt";
        // A shell runs this, hence the quotes around the paths. A run that hangs is ended after 60
        // seconds and then gives a nonzero code from timeout.
        const std::string command =
            "timeout 60 " + (fs::path(QUORVEX_BINARY_DIR) / "quorvex").string() +
            " --headless --scene game --frames 5 --assets '" + assets.string() + "' --data-dir '" +
            (dir / "data").string() + "' 2>'" + err.string() + "' >/dev/null";
        // The result is a wait status, not the exit code, and has to be unpacked with the macros
        // below.
        const int status = std::system(command.c_str());
        GameRun run;
        if (WIFEXITED(status)) run.code = WEXITSTATUS(status);
        std::ifstream in(err);
        for (std::string line; std::getline(in, line);) run.errorLines.push_back(line);
        return run;
    }

    fs::path dir;
};

TEST_F(GameAssetsTest, FoldersWithoutGameDataAreNamedAndComplete) {
    touch(dir / "source/levels/start.room");  // the authored sources, not the built data
    touch(dir / "source/art/actors/knight.txt");
    touch(dir / "onlyArt/art/ui.atlas");
    touch(dir / "onlyLevels/levels/room_a.xml");
    touch(dir / "plainFile");
    touch(dir / "complete/art/ui.atlas");
    touch(dir / "complete/levels/room_a.xml");
    // "missing" is never created and "plainFile" is no folder. "onlyArt" and "onlyLevels" each
    // hold one half of what "complete" has, so neither half is enough alone.
    const struct {
        const char* folder;
        bool fine;
    } cases[] = {{"missing", false}, {"plainFile", false},  {"source", false},
                 {"onlyArt", false}, {"onlyLevels", false}, {"complete", true}};
    for (const auto& c : cases) {
        const fs::path folder = dir / c.folder;
        const std::optional<std::string> problem = GameAssets::problem(folder);
        // An empty optional means the folder is fine; otherwise it holds the message, which must
        // name the folder.
        EXPECT_EQ(!problem, c.fine) << c.folder;
        if (problem) {
            EXPECT_NE(problem->find(folder.string()), std::string::npos) << *problem;
        }
    }
    EXPECT_FALSE(GameAssets::problem(QUORVEX_ASSET_DIR)) << "the build's own assets";
}

TEST_F(GameAssetsTest, AFolderWithoutGameDataStopsTheGameWithOneLine) {
    const fs::path empty = dir / "empty";
    fs::create_directories(empty);
    const GameRun run = runGame(empty);
    EXPECT_NE(run.code, 0);
    // An assertion that ends the test, since the next line reads the first element.
    ASSERT_EQ(run.errorLines.size(), 1u);
    EXPECT_NE(run.errorLines[0].find(empty.string()), std::string::npos) << run.errorLines[0];
}

TEST_F(GameAssetsTest, OneMissingFileIsNamedAndTheGameGoesOn) {
    const GameRun run = runGame(builtAssetsWithout("sfx/jump2.wav"));
    EXPECT_EQ(run.code, 0);
    // The search compares whole lines, so the text must match exactly, without the ".wav"
    // extension. Other lines on the error stream are allowed.
    EXPECT_NE(
        std::find(run.errorLines.begin(), run.errorLines.end(), "missing audio clip sfx/jump2"),
        run.errorLines.end());
}

}  // namespace
}  // namespace quorvex::test
