// A run that cannot do what its command line asked says so and exits non-zero.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "TempDir.hpp"

namespace {

namespace fs = std::filesystem;

// One command line and its outcome. The said field picks the branch in the loop: null expects exit
// code 0, and text expects a non-zero code with that text somewhere in the standard error.
struct RunCase {
    const char* what;
    std::string arguments;
    const char* said;  // in the standard error; null for a run that succeeds
};

TEST(FailedRuns, EachFailureIsToldAndFailsTheRun) {
    const testing_support::TempDir temp{"quorvex-failed-runs"};
    const fs::path t = temp.path();
    // Two levels deep and never created, so the last check in the loop can look at the upper level
    // and catch a run that made even part of the path.
    const std::string missing = (t / "missing" / "deeper").string();
    // With --frames 3 the frames are 0 to 2, so a screenshot at frame 10 can never be taken. The
    // last two cases name an existing folder as the output file, so the failure comes from the
    // write and not from a missing parent.
    const RunCase cases[] = {
        {"a plain run", "--report " + (t / "r.json").string(), nullptr},
        {"a screenshot into a missing folder", "--screenshot " + missing + "/s.png@1",
         "does not exist"},
        {"a screenshot after the last frame", "--screenshot " + (t / "s.png").string() + "@10",
         "after the last frame"},
        {"a folder as input", "--input " + t.string(), "is not a file"},
        {"endless input", "--input /dev/zero", "more than"},
        {"a report into a missing folder", "--report " + missing + "/r.json", "does not exist"},
        {"a record into a missing folder", "--record " + missing + "/r.txt", "does not exist"},
        {"a report that cannot be written", "--report " + t.string(), "cannot write report"},
        {"a record that cannot be written", "--record " + t.string(), "cannot write input record"},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path err = t / "stderr.txt";
        // The shell's 2> empties stderr.txt at the start of each case, so the text read back
        // belongs to this run alone.
        const std::string command =
            (fs::path(QUORVEX_BINARY_DIR) / "quorvex").string() +
            " --headless --frames 3 --assets " QUORVEX_ASSET_DIR " --data-dir " +
            (t / "data").string() + " " + c.arguments + " 2> " + err.string();
        const int status = std::system(command.c_str());
        std::ifstream in(err);
        const std::string said{std::istreambuf_iterator<char>(in), {}};
        // std::system returns a wait status, from which WEXITSTATUS can be read only when
        // WIFEXITED holds.
        ASSERT_TRUE(WIFEXITED(status));
        if (!c.said) {
            EXPECT_EQ(WEXITSTATUS(status), 0) << said;
            continue;
        }
        EXPECT_NE(WEXITSTATUS(status), 0);
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_FALSE(fs::exists(t / "missing"));
    }
}

}  // namespace
