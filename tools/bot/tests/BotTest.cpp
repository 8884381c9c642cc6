/*
 * Checks the room search against the real game program and the table code of AllRooms on fixed
 * text. The replay test searches a room in this process, writes the input found as a script and
 * has the program play it through a shell command. The program's JSON report is then read back and
 * compared frame for frame. The search tests need the built assets, and the replay test also needs
 * the program in the build directory.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "bot/AllRooms.hpp"
#include "bot/BotGame.hpp"
#include "bot/RoomSearch.hpp"
#include "bot/ScratchDir.hpp"
#include "engine/Resources.hpp"

namespace bot {
namespace {

// A file that cannot be opened gives an empty string, which reportedInt then turns into -1.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives -1 when the key is missing or its value is not a number. The tests expect 0 or 1, so an
// absent report fails them instead of passing as zero.
int reportedInt(const std::string& report, const std::string& key) {
    std::smatch m;
    if (!std::regex_search(report, m, std::regex("\"" + key + "\": (-?[0-9]+)"))) return -1;
    return std::stoi(m[1]);
}

// The game program itself, replaying a script headless for `frames` frames;
// its --report JSON.
std::string playProgram(const ScratchDir& dir, const std::string& room, std::uint64_t frames,
                        std::uint64_t seed) {
    const std::filesystem::path report = dir.path() / "report.json";
    // An old report must go first, or a run that writes none would be judged by the one before it.
    std::filesystem::remove(report);
    const std::string command =
        std::string(QUORVEX_BINARY_DIR) + "/quorvex --headless --room " + room + " --seed " +
        std::to_string(seed) + " --input " + (dir.path() / "input.txt").string() + " --data-dir " +
        (dir.path() / "program").string() + " --frames " + std::to_string(frames) + " --report " +
        report.string() + " 2>/dev/null";
    // EXPECT rather than ASSERT, because the fatal form can only be used in functions that return
    // void.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    // The next run must not start from the data this one left behind.
    std::filesystem::remove_all(dir.path() / "program");
    return readFile(report);
}

struct Crossing {
    const char* room;
    const char* exit;  // the layout's own name for it, mirrored or not
};

class FoundInput : public ::testing::TestWithParam<Crossing> {};

// The bot's input is a script the program plays to the same end: the
// character leaves the room in the very frame the bot saw it leave, not one
// frame earlier, whatever the seed (it only thins the coins).
TEST_P(FoundInput, ReplaysInTheProgramLeavingOnTheSameFrame) {
    engine::Resources::setRoot(QUORVEX_ASSET_DIR);
    const ScratchDir dir;
    SearchResult result;
    {
        // The block ends the bot's own game before the program is started; only the result
        // outlives it.
        BotGame game(QUORVEX_ASSET_DIR, dir.path() / "bot", 0);
        RoomSearch search(game);
        std::string error;
        const auto version = RoomVersion::parse(GetParam().room, error);
        ASSERT_TRUE(version) << error;
        result = search.run(*version, {});
    }
    ASSERT_TRUE(result.crossed) << result.json();
    // The exit is compared by the layout's own name, so a mirrored room expects the same one as
    // the plain room: "RB" for both versions of LB_rb_1_dressed.
    EXPECT_EQ(result.exit, GetParam().exit);
    EXPECT_NE(result.json().find("\"room\": \"" + std::string(GetParam().room) + "\""),
              std::string::npos);
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the program reads it.
    std::ofstream(dir.path() / "input.txt", std::ios::binary) << scriptText(result.input);
    for (const std::uint64_t seed : {BotGame::SEED, std::uint64_t{7}}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // If the bot needed 412 steps, a run of 411 frames must still count no room left, and one
        // of 412 frames must count exactly one.
        const std::string before = playProgram(dir, GetParam().room, result.steps - 1, seed);
        EXPECT_EQ(reportedInt(before, "nRoomsSinceRestarted"), 0) << before;
        // Not having left is not enough: the character must also be alive one frame before the
        // exit.
        EXPECT_EQ(reportedInt(before, "deadTimer"), 0) << before;
        const std::string after = playProgram(dir, GetParam().room, result.steps, seed);
        EXPECT_EQ(reportedInt(after, "nRoomsSinceRestarted"), 1) << after;
    }
}

INSTANTIATE_TEST_SUITE_P(Rooms, FoundInput,
                         ::testing::Values(Crossing{"LB_rb_1_dressed", "RB"},
                                           Crossing{"LB_rb_1_dressed:mirror", "RB"},
                                           Crossing{"LB_rt_5_dressed:mirror", "RT"},
                                           // Left only by waiting for the crushers'
                                           // rhythm: a place reached again later
                                           // must not be pruned.
                                           Crossing{"crushers_medium_dressed:hard", "RB"}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "LB_rb_1_dressed:mirror" becomes "LB_rb_1_dressed_mirror". Names
                             // must also stay distinct after the replacement.
                             return std::regex_replace(std::string(info.param.room),
                                                       std::regex("[^A-Za-z0-9]"), "_");
                         });

TEST(RoomSearch, AnAttemptLimitTooShortReportsWhyNothingWasCrossed) {
    engine::Resources::setRoot(QUORVEX_ASSET_DIR);
    const ScratchDir dir;
    BotGame game(QUORVEX_ASSET_DIR, dir.path() / "bot", 0);
    RoomSearch search(game);
    RoomSearch::Limits limits;
    // One attempt with 60 frames of exploring is too little to cross this room, which makes the
    // failure certain enough to test its report.
    limits.restarts = 1;
    limits.exploreFrames = 60;
    const SearchResult result = search.run({"LB_rb_1_dressed", false, false}, limits);
    EXPECT_FALSE(result.crossed);
    EXPECT_EQ(result.restarts, 1);
    EXPECT_NE(result.json().find("\"reason\": \"no exit reached in 1 attempts"), std::string::npos)
        << result.json();
}

TEST(AllRooms, TheTableReplacesItsOwnSectionAndKeepsTheRest) {
    const std::string section = std::string(AllRooms::HEADING) + "\n\nnew\n";
    const std::string doc = "# Levels\n\nintro\n\n" + std::string(AllRooms::HEADING) +
                            "\n\nold\n| a |\n\n## Later\n\nkept\n";
    // The old section ends where the next heading starts, so its table goes while "## Later" and
    // its text stay. A document without the section gets it appended after a blank line.
    EXPECT_EQ(AllRooms::withSection(doc, section),
              "# Levels\n\nintro\n\n" + section + "\n## Later\n\nkept\n");
    EXPECT_EQ(AllRooms::withSection("# Levels\n", section), "# Levels\n\n" + section);
}

TEST(AllRooms, AVerdictIsReadBackFromTheBotsLine) {
    const RoomVersion v{"LB_rb_1_dressed", true, true};
    const Verdict crossed = Verdict::read(
        v,
        R"({"room": "LB_rb_1_dressed:hard:mirror", "crossed": true, "exit": "RB", "steps": 412, "seconds": 1.5, "input": "0 up\u000a"})");
    EXPECT_TRUE(crossed.crossed);
    EXPECT_EQ(crossed.exit, "RB");
    EXPECT_EQ(crossed.steps, 412u);
    EXPECT_DOUBLE_EQ(crossed.seconds, 1.5);
    // An empty line is what a bot that printed nothing leaves; it must count as a failure that
    // carries a reason.
    const Verdict failed = Verdict::read(v, "");
    EXPECT_FALSE(failed.crossed);
    EXPECT_FALSE(failed.reason.empty());
}

}  // namespace
}  // namespace bot
