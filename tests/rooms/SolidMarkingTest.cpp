/*
 * Checks which plain wall tiles a loaded room marks solid. A test draws a small picture of a
 * layout, tileLayer() turns it into level text, the fixture reads that text into a room, and
 * solidMap() draws the tile grid back for comparison. The two pictures share '#' and '.', but the
 * result also has 'S' and 'o', so a failed comparison can be read cell by cell.
 */
#include <gtest/gtest.h>

#include "rooms/LevelFixture.hpp"

namespace quorvex::test {
namespace {

using SolidMarking = LevelFiles;

// The tile layer as a picture: '.' empty, 'o' object, 'S' solid wall, '#' wall.
std::vector<std::string> solidMap(const RoomData& room) {
    std::vector<std::string> rows;
    for (int row = 0; row < room.h; ++row) {
        std::string line;
        for (int column = 0; column < room.w; ++column) {
            const Tile* t = room.tGrid.at(column, row);
            // The null test has to come first because the other two dereference the tile. The
            // variant is tested before the solid flag, so an object shows as 'o' whatever its flag
            // says.
            line += !t ? '.' : t->variant != Tile::PLAIN_WALL ? 'o' : t->solid ? 'S' : '#';
        }
        rows.push_back(line);
    }
    return rows;
}

// Layer text from a picture: '#' plain wall, '.' "-", 'C' cannon, 'D' door.
std::string tileLayer(const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& row : rows) {
        for (char c : row) {
            // The test is on the whole text, not the row, so rows join without a break: "#." and
            // "C#" give "4,-,tile_cannon_0,4". Row breaks come from the width passed to
            // levelXml().
            if (!text.empty()) text += ",";
            text += c == '#' ? "4" : c == 'C' ? "tile_cannon_0" : c == 'D' ? "tile_door" : "-";
        }
    }
    return text;
}

TEST_F(SolidMarking, PlainTilesNextToEmptyCellsOrObjectsAreSolid) {
    struct Case {
        const char* what;
        std::vector<std::string> layout;
        std::vector<std::string> solid;
    };
    const Case cases[] = {
        {"a closed mass has no surface inside the grid",
         {"#####", "#####", "#####", "#####", "#####"},
         {"#####", "#####", "#####", "#####", "#####"}},
        {"a hole exposes its four neighbours",
         {"#####", "#####", "##.##", "#####", "#####"},
         {"#####", "##S##", "#S.S#", "##S##", "#####"}},
        {"a cannon counts as open",
         {"#####", "#####", "##C##", "#####", "#####"},
         {"#####", "##S##", "#SoS#", "##S##", "#####"}},
        {"a door and its two colliders count as open (dashes keep the colliders)",
         {"##D##", "##.##", "##.##", "#####", "#####"},
         {"#SoS#", "#SoS#", "#SoS#", "##S##", "#####"}},
        {"diagonal neighbours do not count",
         {"#.###", "#####", "#####", "#####", "####."},
         {"S.S##", "#S###", "#####", "####S", "###S."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RoomData room = read("solid", levelXml(element("t", tileLayer(c.layout)), 5, 5));
        EXPECT_EQ(solidMap(room), c.solid);
    }
}

TEST_F(SolidMarking, OtherLayersPlayNoPart) {
    // Twenty-five walls fill the 5 by 5 room. In the other two layers twelve empty cells put the
    // piece at index 12, which is column 2, row 2.
    const std::string walls = "4:25";
    const RoomData room = read("layers", levelXml(element("t", walls) + element("a", "-:12,coin") +
                                                      element("b", "-:12,back_3"),
                                                  5, 5));
    EXPECT_FALSE(room.tGrid.at(2, 1)->solid);
    EXPECT_FALSE(room.tGrid.at(2, 2)->solid);
    // Backdrop pieces are plain too, but never marked.
    EXPECT_FALSE(room.bGrid.at(2, 2)->solid);
}

}  // namespace
}  // namespace quorvex::test
