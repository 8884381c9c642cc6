/*
 * Checks what the reader does with entries that mark a cell instead of filling it, and with path
 * and conn elements, which name cells by column and row. Exits are collected in the room's list,
 * while hard flags, groups, paths and connections change tiles that are already stored. The order
 * within the file therefore matters: a marker read before its tile finds nothing to change. Groups
 * build on paths, since members take over the points attached to their leader.
 */
#include <gtest/gtest.h>

#include "rooms/LevelFixture.hpp"

namespace quorvex::test {
namespace {

using Markers = LevelFiles;
using engine::Vec2;

TEST_F(Markers, ExitsFollowTheirCellAtTheBoundaryRows) {
    struct Case {
        int column, row;
        PossibleExits exit;
    };
    // The sides switch from upper to lower part between rows 16 and 17. In the last row, 31,
    // column 2 gives BL while columns 0 and 11 give BR, so there the row counts before the left
    // edge does. One row higher, column 7 still gives a right side exit.
    const Case cases[] = {
        {0, 16, PossibleExits::LT},  {0, 17, PossibleExits::LB},  {13, 16, PossibleExits::RT},
        {13, 17, PossibleExits::RB}, {13, 5, PossibleExits::RT},  {0, 0, PossibleExits::LT},
        {2, 31, PossibleExits::BL},  {11, 31, PossibleExits::BR}, {0, 31, PossibleExits::BR},
        {7, 30, PossibleExits::RB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("column " + std::to_string(c.column) + ", row " + std::to_string(c.row));
        // One marker per layout, so the exit found must come from this cell.
        const RoomData room = readLevel(element("f", layerText({{c.column, c.row, "exit"}})));
        ASSERT_EQ(room.exits.size(), 1u);
        EXPECT_EQ(room.exits[0], c.exit);
    }
}

TEST_F(Markers, ExitsKeepTheirReadingOrderInAnyLayer) {
    // Layers are read in file order, so the exit in row 31 of layer a comes before both exits of
    // layer f. Within f, layerText sorts by row and puts row 12 ahead of row 22, whatever the
    // order written here.
    const RoomData room = readLevel(element("a", layerText({{2, 31, "exit"}})) +
                                    element("f", layerText({{13, 22, "exit"}, {0, 12, "exit"}})));
    EXPECT_EQ(room.exits, (std::vector{PossibleExits::BL, PossibleExits::LT, PossibleExits::RB}));
    EXPECT_EQ(room.aGrid.at(2, 31), nullptr);  // a marker stores nothing
}

TEST(FlippedExits, MirrorSwapsSidesAndBottomParts) {
    EXPECT_EQ(RoomData::getFlippedX(PossibleExits::LT), PossibleExits::RT);
    EXPECT_EQ(RoomData::getFlippedX(PossibleExits::RT), PossibleExits::LT);
    EXPECT_EQ(RoomData::getFlippedX(PossibleExits::LB), PossibleExits::RB);
    EXPECT_EQ(RoomData::getFlippedX(PossibleExits::RB), PossibleExits::LB);
    EXPECT_EQ(RoomData::getFlippedX(PossibleExits::BL), PossibleExits::BR);
    EXPECT_EQ(RoomData::getFlippedX(PossibleExits::BR), PossibleExits::BL);
    // A number that matches none of the six exits above gets RT, the same answer as LT.
    EXPECT_EQ(RoomData::getFlippedX(static_cast<PossibleExits>(9)), PossibleExits::RT);
}

TEST_F(Markers, FlagHardMarksTheActiveTileOverTheWallOrElseTheWall) {
    // Four cells, four situations: an active tile over a wall, a wall alone, an active tile alone,
    // and nothing. In the last one the marker has no tile to act on and must simply pass.
    const RoomData room = readLevel(element("t", layerText({{1, 1, "3"}, {2, 1, "3"}})) +
                                    element("a", layerText({{1, 1, "spikes_0"}, {3, 1, "coin"}})) +
                                    element("f", layerText({{1, 1, "flag_hard"},
                                                            {2, 1, "flag_hard"},
                                                            {3, 1, "flag_hard"},
                                                            {4, 1, "flag_hard"}})));
    EXPECT_TRUE(room.aGrid.at(1, 1)->hard);
    // With both tiles present, the active one becomes hard and the wall merely records that it
    // lies beneath.
    EXPECT_TRUE(room.tGrid.at(1, 1)->isUnderHardTile);
    EXPECT_FALSE(room.tGrid.at(1, 1)->hard);
    EXPECT_TRUE(room.tGrid.at(2, 1)->hard);
    EXPECT_FALSE(room.tGrid.at(2, 1)->isUnderHardTile);
    EXPECT_TRUE(room.aGrid.at(3, 1)->hard);
}

TEST_F(Markers, MarkersActOnlyOnWhatIsAlreadyStored) {
    // The flag layer comes first here, so its markers find empty cells.
    const RoomData room =
        readLevel(element("f", "flag_hard,group1") + element("a", "coin,squash_block1"));
    EXPECT_FALSE(room.aGrid.at(0, 0)->hard);
    // The group stays 0, because group1 was read before the block was stored.
    EXPECT_EQ(room.aGrid.at(1, 0)->group, 0);
}

TEST_F(Markers, GroupMembersFollowTheLeaderShiftedByTheirOffset) {
    // layerText sorts the cells, so the pair in row 3 is read before the tiles in rows 10 and 12
    // although it is listed last.
    const std::string active = layerText({{3, 10, "squash_block1"},
                                          {5, 10, "squash_block2"},
                                          {4, 12, "squash_laser1"},
                                          {8, 3, "squash_block1"},
                                          {9, 3, "squash_block1"}});
    const std::string flags = layerText({{3, 10, "group1"},
                                         {5, 10, "group1"},
                                         {4, 12, "group1"},
                                         {8, 3, "group2"},
                                         {9, 3, "group2"}});
    // The path elements follow the layers, so the leader's points are not yet known when the group
    // markers are read; copying them has to wait until the paths are attached.
    const RoomData room = readLevel(element("a", active) + element("f", flags) +
                                    "<path x=\"3\" y=\"10\" pts=\"[3,10]&gt;[3,20]\"/>"
                                    "<path x=\"5\" y=\"10\" pts=\"[0,0]\"/>"
                                    "<path x=\"9\" y=\"3\" pts=\"[9,3]&gt;[12,3]\"/>");
    // The block read later than its group's leader keeps its own points first.
    EXPECT_EQ(room.aGrid.at(3, 10)->pathPoints, (std::vector<Vec2>{{3, 10}, {3, 20}}));
    // This block lies 2 columns right of the leader at (3, 10), so the leader's points become (5,
    // 10) and (5, 20), added after its own (0, 0).
    EXPECT_EQ(room.aGrid.at(5, 10)->pathPoints, (std::vector<Vec2>{{0, 0}, {5, 10}, {5, 20}}));
    // An offset of 1 column and 2 rows turns (3, 10) and (3, 20) into (4, 12) and (4, 22); a laser
    // follows the leader just as a block does.
    EXPECT_EQ(room.aGrid.at(4, 12)->pathPoints, (std::vector<Vec2>{{4, 12}, {4, 22}}));
    // Group 2's leader is the first in reading order, and it has no path: the
    // block after it gets nothing, and its own path is not copied back.
    EXPECT_TRUE(room.aGrid.at(8, 3)->pathPoints.empty());
    EXPECT_EQ(room.aGrid.at(9, 3)->pathPoints, (std::vector<Vec2>{{9, 3}, {12, 3}}));
}

TEST_F(Markers, PathsAndConnectionsAttachToTheirCells) {
    // The last two elements must change nothing: no tile stands at (7, 8) for the path, and none
    // at (2, 20) for the second conn, so the link made by the first one has to survive.
    const RoomData room =
        readLevel(element("t", layerText({{1, 4, "warp_pipe1"}, {12, 20, "warp_pipe2*"}})) +
                  element("a", layerText({{6, 8, "moving_tile"}})) +
                  "<path x=\"6\" y=\"8\" pts=\"[6,8] &gt; [6,14] &gt; [10,14]\"/>"
                  "<conn sx=\"1\" sy=\"4\" mx=\"12\" my=\"20\"/>"
                  "<path x=\"7\" y=\"8\" pts=\"[1,1]\"/>"
                  "<conn sx=\"1\" sy=\"4\" mx=\"2\" my=\"20\"/>");
    EXPECT_EQ(room.aGrid.at(6, 8)->pathPoints, (std::vector<Vec2>{{6, 8}, {6, 14}, {10, 14}}));
    EXPECT_EQ(room.tGrid.at(1, 4)->connection, (Vec2{12, 20}));
    // One conn element links both ends, each holding the cell of the other.
    EXPECT_EQ(room.tGrid.at(12, 20)->connection, (Vec2{1, 4}));
}

}  // namespace
}  // namespace quorvex::test
