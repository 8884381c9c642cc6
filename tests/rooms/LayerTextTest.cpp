/*
 * Checks how the text of a layer turns into tiles: each test wraps a text in an element, lets the
 * fixture write and read it back as a level of 14 by 32 cells, then inspects the resulting grids.
 * The table test covers counts, wrapping, suffixes and renames in one layer; the tests after it
 * cover template lookup, door colliders, the lists of crushing tiles and the theme. Expected cells
 * are given as column and row counted from 0, while a stored tile holds its row negated.
 */
#include <gtest/gtest.h>

#include "rooms/LevelFixture.hpp"

namespace quorvex::test {
namespace {

using LayerText = LevelFiles;

// The defaults describe an entry without suffixes, so a case spells out only what its text
// changes. With a null name the remaining fields are not compared.
struct StoredCell {
    int column;
    int row;
    const char* tileName;  // null: the cell must be empty
    int variant = 1;
    int rotation = 0;
    bool flippedX = false;
};

struct LayerCase {
    const char* text;
    std::vector<StoredCell> cells;
};

TEST_F(LayerText, EntriesFillTheGridRowByRow) {
    // Rows are 14 cells wide: "coin:4,-:10,coin" fills columns 0 to 3, leaves 4 to 13 empty and
    // puts the last coin at index 14, which is column 0 of row 1. One to four stars store -90,
    // 180, 90 and 360, so a full turn is not folded back to 0. Suffixes before a count apply to
    // the copies too, and character+ loses its flip when it is renamed.
    const LayerCase cases[] = {
        // Counts fill runs of cells; the position wraps after the last column.
        {"coin:4,-:10,coin",
         {{0, 0, "coin"}, {3, 0, "coin"}, {4, 0, nullptr}, {13, 0, nullptr}, {0, 1, "coin"}}},
        {"-:13,coin,coin", {{13, 0, "coin"}, {0, 1, "coin"}}},
        {"separator,coin", {{0, 0, nullptr}, {1, 0, "coin"}}},
        // Stars turn, mapped to the engine's sense of rotation.
        {"tile_cannon_0*,tile_cannon_0**,tile_cannon_0***,tile_cannon_0****",
         {{0, 0, "tile_cannon_0", 1, -90},
          {1, 0, "tile_cannon_0", 1, 180},
          {2, 0, "tile_cannon_0", 1, 90},
          {3, 0, "tile_cannon_0", 1, 360}}},
        {"enemy1**+:3",
         {{0, 0, "enemy1", 1, 180, true}, {2, 0, "enemy1", 1, 180, true}, {3, 0, nullptr}}},
        {"spring_tile++,coin+", {{0, 0, "spring_tile", 1, 0, true}, {1, 0, "coin", 1, 0, true}}},
        // Renames and variants.
        {"enemy2+,enemy3,character+",
         {{0, 0, "enemy1", 2, 0, true}, {1, 0, "enemy1", 3}, {2, 0, "blue_rodent", 1, 0, false}}},
        {"tile_cannon_2*,rotating_laser_90,wall_laser_fast",
         {{0, 0, "tile_cannon_0", 2, -90}, {1, 0, "rotating_laser", 2}, {2, 0, "wall_laser", 2}}},
        {"flickering_light,robot_eyes+",
         {{0, 0, "flickering_light", -1}, {1, 0, "robot_eyes", -1, 0, true}}},
        {"squash_block3,squash_laser2", {{0, 0, "squash_block3"}, {1, 0, "squash_laser2"}}},
        // Anything else is a plain piece under its own name.
        {"12*,tile_small", {{0, 0, "12", 0, -90}, {1, 0, "tile_small", 0}}},
        // Layout whitespace between entries is not part of a name.
        {"coin ,\n  enemy1", {{0, 0, "coin"}, {1, 0, "enemy1"}}},
    };
    for (const LayerCase& c : cases) {
        SCOPED_TRACE(c.text);
        const RoomData room = readLevel(element("a", c.text));
        for (const StoredCell& expected : c.cells) {
            SCOPED_TRACE("column " + std::to_string(expected.column) + ", row " +
                         std::to_string(expected.row));
            const Tile* tile = room.aGrid.at(expected.column, expected.row);
            // An expected empty cell has to leave the loop body here, since the checks below
            // dereference the tile.
            if (!expected.tileName) {
                EXPECT_EQ(tile, nullptr);
                continue;
            }
            // Fatal, because the comparisons below need a tile; a failure ends the test, so later
            // cases do not run.
            ASSERT_NE(tile, nullptr);
            EXPECT_EQ(tile->tileName, expected.tileName);
            EXPECT_EQ(tile->variant, expected.variant);
            EXPECT_EQ(tile->rotation, expected.rotation);
            EXPECT_EQ(tile->flippedX, expected.flippedX);
            EXPECT_EQ(tile->gridX, expected.column);
            // Rows grow downwards in the text while gridY falls, so a tile in row 1 stores -1.
            EXPECT_EQ(tile->gridY, -expected.row);
        }
    }
}

TEST_F(LayerText, TemplatesAreLookedUpUnderTheRenamedName) {
    const engine::ObjectTemplate& enemy = engine::Templates::add("enemy1", {});
    const engine::ObjectTemplate& anim = engine::Templates::add("SimpleAnim", {});
    // Both templates are registered before this read so that the lookup can find them. enemy3 is
    // stored as enemy1 and gets that template, and tree gets SimpleAnim. The checks compare
    // addresses, so a tile must point at the registered object itself.
    const RoomData room = readLevel(element("a", "enemy3,tree,coin"));
    EXPECT_EQ(room.aGrid.at(0, 0)->tileType, &enemy);
    EXPECT_EQ(room.aGrid.at(1, 0)->tileType, &anim);
    EXPECT_EQ(room.aGrid.at(2, 0)->tileType, nullptr);  // no "coin" template registered
}

TEST_F(LayerText, DoorAddsTwoColliderCellsThatOnlyDashKeeps) {
    // Door at column 0, row 3; the next layer entries walk over rows 4 and 5.
    const std::string text = layerText({{0, 3, "tile_door+"}, {0, 4, "-"}, {0, 5, "coin"}});
    // The text is "-:42,tile_door+,-:13,-,-:13,coin". The door puts colliders into rows 4 and 5 of
    // its column; the single "-" at index 56 leaves the first in place, while the coin at index 70
    // replaces the second.
    const RoomData room = readLevel(element("t", text));
    const Tile* door = room.tGrid.at(0, 3);
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->tileName, "tile_door");
    const Tile* kept = room.tGrid.at(0, 4);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->tileName, "door_collider");
    EXPECT_EQ(kept->tileType, nullptr);
    EXPECT_EQ(kept->variant, 1);
    EXPECT_EQ(kept->gridX, 0);
    EXPECT_EQ(kept->gridY, -3);  // the door's own row, not the collider's
    // The plus on the door carries over to its collider.
    EXPECT_TRUE(kept->flippedX);
    ASSERT_NE(room.tGrid.at(0, 5), nullptr);
    EXPECT_EQ(room.tGrid.at(0, 5)->tileName, "coin");
}

TEST_F(LayerText, CrushingBlocksAndLasersAreListedInReadingOrder) {
    const RoomData room = readLevel(element(
        "a",
        layerText({{4, 2, "squash_block2"}, {1, 5, "squash_laser1"}, {0, 7, "squash_block1"}})));
    // Fatal, because the list is indexed below. The blocks sit at indexes 32 and 98, so the one in
    // row 2 comes first.
    ASSERT_EQ(room.squashBlockTiles.size(), 2u);
    EXPECT_EQ(room.squashBlockTiles[0]->gridX, 4);
    EXPECT_EQ(room.squashBlockTiles[1]->tileName, "squash_block1");
    ASSERT_EQ(room.squashBlockLasers.size(), 1u);
    // The lists share the grid's tiles.
    EXPECT_EQ(room.squashBlockLasers[0].get(), room.aGrid.at(1, 5));
}

TEST_F(LayerText, BackgroundLayerSetsTheTheme) {
    EXPECT_EQ(readLevel(element("b", "back_1:448")).theme, 1);
    // Reading a b2 element gives theme 2, yet its tiles still go into bGrid.
    const RoomData second = readLevel(element("b2", "stamp_pipe,-:447"));
    EXPECT_EQ(second.theme, 2);
    ASSERT_NE(second.bGrid.at(0, 0), nullptr);
    EXPECT_EQ(second.bGrid.at(0, 0)->tileName, "stamp_pipe");
    EXPECT_EQ(second.bGrid.at(0, 0)->variant, 0);
}

}  // namespace
}  // namespace quorvex::test
