/*
 * Feeds the level reader damaged files and checks that it logs the damage and still returns a
 * RoomData that can be queried. A file that cannot be read as a level gives an empty layout with
 * default values, while a broken part inside a readable level costs no more than that part. Where
 * messages matter, a log capture is opened before the read, and the tests then compare the logged
 * lines with the grids, exits and difficulties that remain. Two tests show the opposite: input
 * that has to pass in silence.
 */
#include <gtest/gtest.h>

#include "rooms/LevelFixture.hpp"

namespace quorvex::test {
namespace {

using MalformedFiles = LevelFiles;

// Prefix and part must occur in the same line, so the right message under another file's name does
// not count. rfind with position 0 tests only the start of the line.
bool anyLineStartsWith(const engine::Log::Capture& log, const std::string& prefix,
                       const std::string& part) {
    for (const std::string& line : log.lines()) {
        if (line.rfind(prefix, 0) == 0 && line.find(part) != std::string::npos) return true;
    }
    return false;
}

// Walks the grid by its own size, so an empty grid gives 0.
int cellsHolding(const TileGrid& grid, const char* name) {
    int n = 0;
    for (int row = 0; row < grid.height(); ++row) {
        for (int column = 0; column < grid.width(); ++column) {
            const Tile* t = grid.at(column, row);
            // The null test comes first, so an empty cell is not dereferenced; the outcome adds 0
            // or 1.
            n += t && t->tileName == name;
        }
    }
    return n;
}

TEST_F(MalformedFiles, FilesThatCannotBeReadLeaveAnEmptyLayout) {
    struct Case {
        const char* what;
        const char* xml;  // null: no file at all
        const char* logged;
    };
    // The size cases share one message: each side has to be a positive whole number within the
    // limits, and "14x" is not taken as 14.
    const Case cases[] = {
        {"missing file", nullptr, "level file not found"},
        {"not XML", "<level w=\"14\" h=\"32\"><t>1:448</level>", "not readable as XML"},
        {"no level element", "<room w=\"14\" h=\"32\"><t>1:448</t></room>", "no \"level\" element"},
        {"size not a number", "<level w=\"fourteen\" h=\"32\"><t>1</t></level>", "grid size"},
        {"size missing", "<level h=\"32\"><t>1</t></level>", "grid size"},
        {"size zero", "<level w=\"0\" h=\"32\"><t>1</t></level>", "grid size"},
        {"size negative", "<level w=\"14\" h=\"-32\"><t>1</t></level>", "grid size"},
        {"size huge", "<level w=\"100000\" h=\"100000\"><t>1</t></level>", "grid size"},
        {"size trailing junk", "<level w=\"14x\" h=\"32\"><t>1</t></level>", "grid size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The null case writes nothing and has to stay first in the table: a file written by a
        // later case remains in the folder until the test ends, and "broken" would then be found.
        if (c.xml) write("broken", c.xml);
        engine::Log::Capture log;
        const RoomData room = RoomData::create("broken");
        EXPECT_TRUE(anyLineStartsWith(log, "levels/room_broken: ", c.logged));
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(room.roomName, "broken");
        EXPECT_EQ(room.tGrid.width(), 0);
        // Asking the empty grid for a cell gives null and is not an error.
        EXPECT_EQ(room.tGrid.at(0, 0), nullptr);
        EXPECT_TRUE(room.exits.empty());
        // With no level read, the difficulties stay at their defaults of 1 and 2 and the theme at
        // 1.
        EXPECT_EQ(room.difficulty1, 1);
        EXPECT_EQ(room.difficulty2, 2);
        EXPECT_EQ(room.theme, 1);
    }
}

TEST_F(MalformedFiles, LevelElementIsFoundAnywhereAndOthersAreIgnored) {
    engine::Log::Capture log;
    // The level sits inside another element, and the first one in the document is taken; the
    // second would give a width of 5. The elements note and comment are passed over without a
    // message.
    const RoomData room = read("nested",
                               "<pack><note/><level w=\"3\" h=\"2\" d1=\"4\" d2=\"6\">"
                               "<t>coin:6</t><comment>x</comment></level>"
                               "<level w=\"5\" h=\"5\"><t>enemy1</t></level></pack>");
    EXPECT_EQ(room.w, 3);
    EXPECT_EQ(room.difficulty1, 4);
    EXPECT_EQ(room.difficulty2, 6);
    // 3 columns by 2 rows make 6 cells, so coin:6 fills the grid exactly.
    EXPECT_EQ(cellsHolding(room.tGrid, "coin"), 6);
    EXPECT_TRUE(log.lines().empty());
}

// Each broken piece is reported once, naming the file, and the rest is read.
TEST_F(MalformedFiles, BrokenPartsAreReportedAndSkipped) {
    struct Case {
        const char* what;
        std::string xml;
        const char* logged;
    };
    const auto level = [](const std::string& children) { return levelXml(children); };
    // Cells count from 0, so x = 14 is the first column outside, whereas entries in messages count
    // from 1, so the gap in "coin,,coin" is entry 2. The door after 434 empty cells lands at 31 *
    // 14, column 0 of the last row, with nothing below it for colliders. The laser and the group2
    // marker share the first cell, which makes a group without a block.
    const Case cases[] = {
        {"unknown active name", level(element("a", "coim,coin")), "\"coim\" names no known tile"},
        {"unknown tile-layer name", level(element("t", "tile_smal")),
         "\"tile_smal\" names no known tile"},
        {"zero is no wall piece", level(element("t", "0")), "\"0\" names no known tile"},
        {"bad count", level(element("a", "coin:x")), "bad repeat count"},
        {"negative count", level(element("a", "coin:-3")), "bad repeat count"},
        {"empty entry", level(element("a", "coin,,coin")), "entry 2 is empty"},
        {"nameless entry", level(element("a", "*+:3")), "has no tile name"},
        {"too many stars", level(element("a", "coin*****")), "more than a full turn"},
        {"tile in flag layer", level(element("f", "coin,exit")), "the flag layer ignores it"},
        {"path outside", level(element("a", "coin") + "<path x=\"14\" y=\"0\" pts=\"[1,1]\"/>"),
         "outside the grid"},
        {"path negative", level(element("a", "coin") + "<path x=\"0\" y=\"-1\" pts=\"[1,1]\"/>"),
         "outside the grid"},
        {"path not numbers", level(element("a", "coin") + "<path x=\"a\" y=\"0\" pts=\"[1,1]\"/>"),
         "not a pair of whole numbers"},
        {"path on empty cell",
         level(element("a", "coin") + "<path x=\"5\" y=\"0\" pts=\"[1,1]\"/>"), "empty cell"},
        {"bad path point", level(element("a", "coin") + "<path x=\"0\" y=\"0\" pts=\"[1,q]\"/>"),
         "is not a whole number"},
        {"unfinished path",
         level(element("a", "coin") + "<path x=\"0\" y=\"0\" pts=\"[1,1]&gt;[2\"/>"),
         "unfinished point"},
        {"conn outside",
         level(element("t", "warp_pipe1") + "<conn sx=\"0\" sy=\"0\" mx=\"0\" my=\"99\"/>"),
         "outside the grid"},
        {"conn missing numbers", level(element("t", "warp_pipe1") + "<conn sx=\"0\" sy=\"0\"/>"),
         "not a pair of whole numbers"},
        {"door in the bottom row", level(element("t", "-:434,tile_door")), "no room below"},
        {"laser without block", level(element("a", "squash_laser1") + element("f", "group2")),
         "group 2 has no crushing block"},
        {"bad difficulty", "<level w=\"14\" h=\"32\" d1=\"hard\" d2=\"5\"><a>coin</a></level>",
         "attribute d1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Log::Capture log;
        const RoomData room = read("bad", c.xml);
        EXPECT_TRUE(anyLineStartsWith(log, "levels/room_bad: ", c.logged));
        // One fault gives one line; a follow-up message about the same part would fail here.
        EXPECT_EQ(log.lines().size(), 1u);
        // The size still comes from the file, so the broken part did not cost the whole level.
        EXPECT_EQ(room.w, 14);
    }
}

TEST_F(MalformedFiles, MisspeltDifficultyKeepsItsDefault) {
    // 3.5 is not a whole number, so d1 falls back to 1, while d2 is read independently of it.
    const RoomData room = read("d", "<level w=\"14\" h=\"32\" d1=\"3.5\" d2=\"5\"/>");
    EXPECT_EQ(room.difficulty1, 1);
    EXPECT_EQ(room.difficulty2, 5);
}

TEST_F(MalformedFiles, TextLongerThanTheGridIsCutAtItsLastCell) {
    engine::Log::Capture log;
    // After 440 coins, 8 of the 448 cells are left for enemy1. The rest of its count, 1999999992,
    // and the one cell for the exit make up the 1999999993 in the message. Layer b is a single
    // cell too long.
    const RoomData room =
        readLevel(element("a", "coin:440,enemy1:2000000000,exit") +
                  element("t", layerText({{2, 31, "tile_door"}})) + element("b", "back_1:449"));
    EXPECT_EQ(cellsHolding(room.aGrid, "coin"), 440);
    EXPECT_EQ(cellsHolding(room.aGrid, "enemy1"), 8);
    // The last cell is filled, so the cut comes after it and not one cell early.
    ASSERT_NE(room.aGrid.at(13, 31), nullptr);
    EXPECT_TRUE(room.exits.empty());  // the marker fell beyond the grid
    EXPECT_EQ(cellsHolding(room.bGrid, "back_1"), 448);
    EXPECT_TRUE(anyLineStartsWith(log, "levels/room_test: ", "layer \"a\" asks for 1999999993"));
    EXPECT_TRUE(anyLineStartsWith(log, "levels/room_test: ", "layer \"b\" asks for 1 cells"));
    EXPECT_TRUE(anyLineStartsWith(log, "levels/room_test: ", "no room below"));
}

TEST_F(MalformedFiles, UnknownNamesAreStillStoredWithoutTemplate) {
    const RoomData room = readLevel(element("a", "coim"));
    // An unknown name still makes a tile, although it is reported. The check is fatal because the
    // tile is read below.
    ASSERT_NE(room.aGrid.at(0, 0), nullptr);
    EXPECT_EQ(room.aGrid.at(0, 0)->tileType, nullptr);
    EXPECT_EQ(room.aGrid.at(0, 0)->variant, Tile::PLAIN_WALL);
}

TEST_F(MalformedFiles, WellFormedFileLogsNothing) {
    engine::Log::Capture log;
    // Layer t adds up to 14 + 420 + 14 = 448 cells, exactly the grid. The door in row 11 has free
    // rows below it, and flag_hard and the path both point at the cell that holds moving_tile, so
    // they find a tile to act on.
    const RoomData room =
        readLevel(element("b2", "stamp_gear:448") + element("t", "1:14,-:420,tile_small:14") +
                  element("a", layerText({{6, 8, "moving_tile"}, {0, 11, "tile_door"}})) +
                  element("f", layerText({{13, 12, "exit"}, {6, 8, "flag_hard"}})) +
                  "<path x=\"6\" y=\"8\" pts=\"[6,8]&gt;[6,14]\"/>");
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    // The exit in column 13, row 12 belongs to the upper part of the right side.
    EXPECT_EQ(room.exits, std::vector{PossibleExits::RT});
}

}  // namespace
}  // namespace quorvex::test
