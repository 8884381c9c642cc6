// What no layout can be: the reader keeps to a room's own limits, says what
// it refused in one line each, and the game plays only what it can build.
#include <gtest/gtest.h>

#include <algorithm>

#include "rooms/LevelFixture.hpp"
#include "rooms/RoomCatalogue.hpp"

namespace quorvex::test {
namespace {

using LayoutLimits = LevelFiles;

// Counts lines, not occurrences: a line that holds the part twice counts once. The cast turns the
// signed result of count_if into the unsigned type that callers compare with 1u.
std::size_t linesWith(const engine::Log::Capture& log, const std::string& part) {
    return static_cast<std::size_t>(std::count_if(
        log.lines().begin(), log.lines().end(),
        [&](const std::string& line) { return line.find(part) != std::string::npos; }));
}

TEST_F(LayoutLimits, FilesBeyondARoomAreNotRead) {
    struct Case {
        const char* what;
        std::string xml;
        const char* logged;
    };
    // The first two sizes are one past the limit of 14 columns and 32 rows. The third layout has
    // the right size but carries 24 MiB of stars, and the expected message speaks of bytes, so its
    // length is refused before its stars are judged.
    const Case cases[] = {
        {"wider than a room", "<level w=\"15\" h=\"32\"><t>1</t></level>", "grid size"},
        {"taller than a room", "<level w=\"14\" h=\"33\"><t>1</t></level>", "grid size"},
        {"a file far larger than any layout",
         levelXml(element("a", "coin" + std::string(24 * 1024 * 1024, '*'))), "bytes, more than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The capture is opened before the read, because the messages to be counted are logged
        // during it.
        engine::Log::Capture log;
        const RoomData room = read("big", c.xml);
        EXPECT_EQ(linesWith(log, c.logged), 1u);
        // Together with the check above, this shows that the refusal is the sole message.
        EXPECT_EQ(log.lines().size(), 1u);
        // A width of 0 means that no grid was set up from the refused file.
        EXPECT_EQ(room.tGrid.width(), 0);
        // Fatal, because the next line dereferences the result.
        ASSERT_TRUE(room.playProblem());
        EXPECT_NE(room.playProblem()->find("levels/room_big"), std::string::npos);
    }
}

TEST_F(LayoutLimits, WhatIsNoLevelFileIsNamedForWhatItIs) {
    // A directory that bears the name of a level file: the path exists, so a test for existence
    // alone would let it through.
    std::filesystem::create_directories(root_ / "levels" / "room_folder.xml");
    // A second temporary directory, separate from the asset root, so that the link made below
    // leads out of that root.
    const testing_support::TempDir outside("quorvex-outside");
    // The link's target is a well-formed level, so its contents cannot cause the refusal. The
    // unnamed stream closes at the end of the statement, which completes the file before the link
    // is followed.
    std::ofstream(outside.path() / "x.xml") << levelXml(element("f", "exit"));
    std::filesystem::create_symlink(outside.path() / "x.xml", root_ / "levels" / "room_link.xml");
    engine::Log::Capture log;
    EXPECT_TRUE(RoomData::create("folder").playProblem());
    EXPECT_TRUE(RoomData::create("link").playProblem());
    EXPECT_TRUE(log.contains("levels/room_folder: level file is not a file"));
    EXPECT_TRUE(log.contains("levels/room_link: level file leads out of the assets folder"));
}

// Each refused piece is one line; the rest of the layout is read.
TEST_F(LayoutLimits, RepeatsAndStrayPiecesAreRefusedInOneLineEach) {
    // Builds 40 points joined by an escaped ">", 8 more than a path may keep. The second number is
    // i % 30 and stays below the 32 rows, so no point is refused for its position.
    std::string manyPoints;
    for (int i = 0; i < 40; ++i)
        manyPoints += (i ? "&gt;[1," : "[1,") + std::to_string(i % 30) + "]";
    struct Case {
        const char* what;
        std::string children;
        const char* logged;
        std::function<void(const RoomData&)> check;
    };
    // The valid part survives in each case: the first layer wins over its repeat, and a path keeps
    // the points before the refused one. The 448 exit markers leave six exits and a single message
    // for the other 442. 60001 stars are 15000 full turns and one star, hence -90.
    const Case cases[] = {
        {"a layer twice", element("t", "1") + element("t", "2"), "second layer \"t\"",
         [](const RoomData& r) { EXPECT_EQ(r.tGrid.at(0, 0)->tileName, "1"); }},
        {"two background layers", element("b", "back_1") + element("b2", "back_2"),
         "second layer \"b2\"", [](const RoomData& r) { EXPECT_EQ(r.theme, 1); }},
        {"an exit in every cell", element("f", "exit:448"), "repeats an exit",
         [](const RoomData& r) { EXPECT_EQ(r.exits.size(), 6u); }},
        {"a path point outside the grid",
         element("a", "coin") + "<path x=\"0\" y=\"0\" pts=\"[1,1]&gt;[99,1]\"/>",
         "lies outside the grid",
         [](const RoomData& r) { EXPECT_EQ(r.aGrid.at(0, 0)->pathPoints.size(), 1u); }},
        {"a path of many points",
         element("a", "coin") + "<path x=\"0\" y=\"0\" pts=\"" + manyPoints + "\"/>",
         "more than 32 points",
         [](const RoomData& r) { EXPECT_EQ(r.aGrid.at(0, 0)->pathPoints.size(), 32u); }},
        {"sixty thousand stars", element("a", "coin" + std::string(60001, '*')),
         "more than a full turn",
         [](const RoomData& r) { EXPECT_EQ(r.aGrid.at(0, 0)->rotation, -90); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Log::Capture log;
        const RoomData room = readLevel(c.children);
        EXPECT_EQ(linesWith(log, c.logged), 1u);
        EXPECT_EQ(log.lines().size(), 1u) << log.lines().front();
        c.check(room);
    }
}

// Text from a file reaches the log cut short and with its control
// characters escaped: it can neither flood the log nor forge a line.
TEST_F(LayoutLimits, QuotedTextIsCutAndEscaped) {
    engine::Log::Capture log;
    // The XML parser turns the character references into a real line feed and a real escape
    // character, so the escaping has to happen when the value is logged.
    read("q", "<level w=\"14\" h=\"32\" d1=\"" + std::string(50000, '9') +
                  "\" d2=\"x&#10;levels/room_q: forged&#27;[31m\"/>");
    // Fatal, because both lines are indexed below. Each bad attribute gives one line, and the
    // absence of layers gives none.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_LT(log.lines()[0].size(), 300u);
    // The value is cut, but its full length is still stated.
    EXPECT_NE(log.lines()[0].find("(50000 bytes)"), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[1].find("x\\nlevels/room_q: forged\\x1b[31m"), std::string::npos)
        << log.lines()[1];
}

TEST_F(LayoutLimits, OnlyPlayableLayoutsCanBePlayed) {
    const std::string exit = element("f", layerText({{13, 5, "exit"}}));
    const std::string character = element("a", layerText({{3, 3, "character"}}));
    struct Case {
        const char* what;
        std::string xml;
        bool needsCharacter;
        const char* problem;  // null: playable
    };
    // Each failing case lacks one thing. The exit in row 5 also fits into the layout of 20 rows,
    // so there the size alone is the problem. The first case has no character either and still
    // passes, because a character is demanded only with needsCharacter.
    const Case cases[] = {
        {"a room", levelXml(exit), false, nullptr},
        {"no exit", levelXml(character), false, "has no exit"},
        {"smaller than a room", levelXml(exit, 14, 20), false, "is 14 x 20"},
        {"a start room", levelXml(character + exit), true, nullptr},
        {"a start room without its character", levelXml(exit), true, "no \"character\" cell"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto problem = read("p", c.xml).playProblem(c.needsCharacter);
        if (!c.problem) {
            // The text is streamed only when the check fails, and then there is a problem to
            // print.
            EXPECT_FALSE(problem) << *problem;
        } else {
            ASSERT_TRUE(problem);
            EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
            // rfind from position 0 can match only at the start, so the message must begin with
            // the file's name.
            EXPECT_EQ(problem->rfind("levels/room_p: ", 0), 0u) << *problem;
        }
    }
}

TEST_F(LayoutLimits, ARunCannotStartFromAnUnplayableStartRoom) {
    const std::string start = "room_" + std::string(RoomCatalogue::START_ROOM_NAME);
    // The exit lands at index 100, column 2 of row 7, but there is no character, which a start
    // room needs.
    write(std::string(RoomCatalogue::START_ROOM_NAME), levelXml(element("f", "-:100,exit")));
    const auto problem = RoomCatalogue::startProblem(std::nullopt);
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find("levels/" + start), std::string::npos);
    // Replaces the same file, so the second answer has to come from a fresh read and not from the
    // earlier result.
    write(std::string(RoomCatalogue::START_ROOM_NAME),
          levelXml(element("a", "character") + element("f", "-:13,exit")));
    EXPECT_FALSE(RoomCatalogue::startProblem(std::nullopt));
    // The default start room is playable by now, so this problem must come from the room named in
    // the argument.
    EXPECT_TRUE(RoomCatalogue::startProblem("LT_rb_1_dressed:hard"));  // no such file here
}

}  // namespace
}  // namespace quorvex::test
