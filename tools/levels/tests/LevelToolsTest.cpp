/*
 * Tests the level tools from layout text to finished picture. Most cases start from one small room
 * written as text, change a few cells, compile it to XML in a temporary directory and read it back
 * with the game's own reader. The loaded room then goes to the runner model, the rule checker or
 * the renderer. The resource root and the template registry are shared by the whole process, so
 * the root is set again for each fixture test and the new kinds are registered before their rooms
 * are checked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/ImageFile.hpp"
#include "engine/Log.hpp"
#include "engine/Resources.hpp"
#include "levels/AutoTile.hpp"
#include "levels/CellMap.hpp"
#include "levels/CompiledLevel.hpp"
#include "levels/ObjectKind.hpp"
#include "levels/RoomRenderer.hpp"
#include "levels/RoomRules.hpp"
#include "levels/RunnerModel.hpp"
#include "rooms/Layers.hpp"
#include "rooms/TemplateDef.hpp"

namespace {

using levels::ROOM_H;
using levels::ROOM_W;
using quorvex::PossibleExits;

// A side-bottom room: entrance door at (0,21), floor in row 24, exit RB.
// `rows` replaces rows 20-24 by index (13 characters for rows 21-23, whose
// first and last cells are the door and the exit opening); `activeRows`
// replaces rows of the active layer.
std::string sideBottomRoom(std::map<int, std::string> rows = {},
                           std::map<int, std::string> activeRows = {}) {
    std::string s = "difficulty 1 1\ntheme 1\ntiles\n";
    for (int y = 0; y < ROOM_H; ++y) {
        const bool band = y >= 21 && y <= 23;
        // Rows 0-15 and those from 25 down are solid, rows 16-20 are hollow between side walls,
        // and rows 21-23 are open at both ends for the door and the exit.
        std::string row = y < 16 || y > 24 ? "##############"
                          : band           ? "." + std::string(12, '.') + "."
                                           : "#............#";
        if (y == 24) row = "##############";
        // In the band only characters 1-12 of a replacement are used, and they keep their column:
        // a '#' at index 6 lands in column 6. Other rows are taken whole and need all 14
        // characters.
        if (const auto it = rows.find(y); it != rows.end())
            row = band ? "." + it->second.substr(1, 12) + "." : it->second;
        // Placed after the replacement, so that no custom row 21 can remove the entrance.
        if (y == 21) row[0] = 'D';
        s += row + "\n";
    }
    s += "active\n";
    for (int y = 0; y < ROOM_H; ++y) {
        const auto it = activeRows.find(y);
        s += (it != activeRows.end() ? it->second : "..............") + "\n";
    }
    s += "flags\n";
    // The exit mark sits in the last column, halfway up the three-row opening, which is why the
    // checker reports this exit at cell (13,22).
    for (int y = 0; y < ROOM_H; ++y) s += y == 22 ? ".............X\n" : "..............\n";
    return s;
}

// Gives each test an asset directory of its own and takes layouts through the same route as real
// levels: source text, compiled level, XML file, game reader.
class LevelFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The seed and the test name together keep tests with different names out of each other's
        // directories.
        dir_ = std::filesystem::temp_directory_path() /
               ("level_tools_test_" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_ / "levels");
        // RoomData::create is given only a room name, so the root has to point here before load()
        // runs.
        engine::Resources::setRoot(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // `coinsAs` names a kind the layout vocabulary does not know: every coin
    // of the layout is stored under that name instead.
    quorvex::RoomData load(const std::string& roomText, const std::string& name = "case",
                           const std::string& coinsAs = "coin") {
        const auto source = levels::parseRoomSource(roomText, name + ".room");
        levels::CompiledLevel level = levels::compileLevel(source);
        // The swap is made on the compiled cells, after the source has been accepted with plain
        // coins. Paths owned by those cells are therefore checked against coins and stay with the
        // renamed objects.
        for (std::string& cell : level.active)
            if (cell == "coin") cell = coinsAs;
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the reader opens it.
        std::ofstream(dir_ / "levels" / ("room_" + name + ".xml")) << levels::toLevelXml(level);
        engine::Log::Capture log;
        quorvex::RoomData room = quorvex::RoomData::create(name);
        // The streamed part is evaluated only when the expectation fails, so front() is not called
        // on an empty list.
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        return room;
    }

    // Starts from the side-bottom entrance, matching the door that sideBottomRoom places in the
    // left column.
    std::set<PossibleExits> exitsReached(const quorvex::RoomData& room) {
        const levels::CellMap map(room, false);
        return levels::RunnerModel(map, levels::Entrance::SIDE_BOTTOM).reachableExits();
    }

    std::filesystem::path dir_;
};

// The numbers follow from bits added to 1: wall above 1, right 2, below 4, left 8. Left and right
// give 1 + 2 + 8 = 11. With walls on all four sides the piece is 16 plus one bit per open
// diagonal, up-left being 1: 16 when none is open, 17 for up-left alone and 31 for all four.
TEST(AutoTile, PiecesFollowTheSharedNumbering) {
    // Walls as a 3x3 picture around the centre cell; outside counts as wall.
    struct Case {
        const char* picture;
        int piece;
    };
    const Case cases[] = {
        {"..."
         ".#."
         "...",
         1},  // isolated
        {".#."
         ".#."
         "...",
         2},  // wall above
        {"..."
         ".##"
         "...",
         3},  // wall right
        {"..."
         "###"
         "...",
         11},  // left and right
        {".#."
         "###"
         ".#.",
         16 + 15},  // all four sides, every diagonal open
        {"###"
         "###"
         "###",
         16},  // interior fill
        {".##"
         "###"
         "###",
         17},  // only the up-left diagonal open
    };
    for (const Case& c : cases) {
        const std::string p = c.picture;
        // The bounds are tested before the picture is indexed, so a coordinate outside 0-2 never
        // reaches the string.
        auto wall = [&](int x, int y) {
            return x < 0 || y < 0 || x > 2 || y > 2 || p[y * 3 + x] == '#';
        };
        EXPECT_EQ(levels::AutoTile::piece(1, 1, wall), c.piece) << p;
    }
    // Base 1, plus 1 for the wall above and 8 for the wall to the left, makes piece 10.
    EXPECT_EQ(levels::AutoTile::piece(0, 0, [](int x, int y) { return x < 0 || y < 0; }), 1 + 1 + 8)
        << "a corner cell sees the outside as wall above and to the left";
}

// Each case breaks a valid room in one place and expects the message to give the line and, for
// grid characters, the cell as (column,row).
TEST(RoomSourceErrors, NameTheFileAndLine) {
    const std::string good = sideBottomRoom();
    struct Case {
        std::string text;
        std::string expected;
    };
    std::string shortRow = good;
    shortRow.replace(shortRow.find("#............#"), 14, "#...........#");
    std::string unknownChar = good;
    unknownChar.replace(unknownChar.find("#............#"), 14, "#.....Z......#");
    std::string hardOnEmpty = good;
    hardOnEmpty.replace(hardOnEmpty.find("flags\n") + 6 + 20 * 15, 14, "....H.........");
    const Case cases[] = {
        {shortRow, "bad.room:20: grid row has 13 characters, not 14"},
        {unknownChar, "bad.room:20: tiles cell (6,16): no legend for 'Z'"},
        {hardOnEmpty, "bad.room:90: flags cell (4,20): 'H' on a cell with neither"},
        {good + "path 3 3 3,3 > 3,9\n", "bad.room:102: path owner (3,3) is an empty active cell"},
        {good + "legend Z no_such_thing\n",
         "bad.room:102: legend 'Z': 'no_such_thing' is not a tile name"},
        {"difficulty 1\n", "bad.room:1: 'difficulty' takes 2 argument(s)"},
    };
    for (const Case& c : cases) {
        try {
            // Both steps are inside the try block because an error may come from parsing or from
            // compiling.
            levels::compileLevel(levels::parseRoomSource(c.text, "bad.room"));
            ADD_FAILURE() << "no error for " << c.expected;
        } catch (const levels::SourceError& e) {
            // Only part of the message is compared, so wording after the expected text may change
            // freely.
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

TEST_F(LevelFiles, CompiledRoomReadsBackThroughTheGameReader) {
    std::string text = sideBottomRoom();
    // No cell uses this legend, so the room must load just as it would without it.
    text += "legend Z enemy2+\n";
    // Skips the 7 characters of the heading, 23 rows of 15 and 6 columns, putting a coin at (6,23)
    // and a walker at (8,23).
    text.replace(text.find("active\n") + 7 + 23 * 15 + 6, 3, "c.e");
    // The owner (8,23) is the walker just placed; the two points of the path are counted again
    // after loading.
    text += "path 8 23 8,23 > 11,23\n";
    const quorvex::RoomData room = load(text);
    ASSERT_EQ(room.w, ROOM_W);
    ASSERT_EQ(room.h, ROOM_H);
    EXPECT_EQ(room.theme, 1);
    ASSERT_EQ(room.exits.size(), 1u);
    EXPECT_EQ(room.exits[0], PossibleExits::RB);
    ASSERT_NE(room.tGrid.at(0, 21), nullptr);
    EXPECT_EQ(room.tGrid.at(0, 21)->tileName, "tile_door");
    // The layout leaves (0,22) empty: the compiler adds this collider below the door by itself.
    EXPECT_EQ(room.tGrid.at(0, 22)->tileName, "door_collider");
    // Auto-tiled: (5,24) has walls left, right and below, open above: 1 + 14.
    EXPECT_EQ(room.tGrid.at(5, 24)->tileName, "15");
    EXPECT_EQ(room.aGrid.at(6, 23)->tileName, "coin");
    ASSERT_NE(room.aGrid.at(8, 23), nullptr);
    EXPECT_EQ(room.aGrid.at(8, 23)->pathPoints.size(), 2u);
    // The backdrop is left out behind walls and laid everywhere else.
    EXPECT_EQ(room.bGrid.at(5, 2), nullptr);
    // Row 2 lies in the solid top of the room and row 20 in its hollow part.
    EXPECT_NE(room.bGrid.at(5, 20), nullptr);
}

// The cases stand on both sides of the runner's limits: a pit of three is crossed and one of five
// is not, a pillar of three is climbed and one of four is not. The four-high pillar still leaves
// rows 16-19 free above it, so height stops the runner there, not the ceiling.
TEST_F(LevelFiles, RunnerModelCrossesWhatAJumpCrossesAndNoMore) {
    struct Case {
        const char* what;
        std::map<int, std::string> rows;
        bool reachable;
    };
    const std::string pillar = "......#......";
    const Case cases[] = {
        {"flat run", {}, true},
        {"spike pit of three", {{24, "######...#####"}, {25, "######^^^#####"}}, true},
        {"spike pit of five", {{24, "######.....###"}, {25, "######^^^^^###"}}, false},
        {"pillar three high", {{21, pillar}, {22, pillar}, {23, pillar}}, true},
        {"pillar four high",
         {{20, "#.....#......#"}, {21, pillar}, {22, pillar}, {23, pillar}},
         false},
        {"spike to jump", {{23, ".......^....."}}, true},
        {"spike bed of five", {{23, "......^^^^^.."}}, false},
    };
    // The cases share one room name, so each load overwrites the file of the one before.
    for (const Case& c : cases)
        EXPECT_EQ(exitsReached(load(sideBottomRoom(c.rows))).count(PossibleExits::RB) == 1,
                  c.reachable)
            << c.what;
}

// Kinds that exist only as template records, registered here as a new
// object's would be; the records must outlive the registry.
constexpr quorvex::TemplateDef NEW_KINDS[] = {
    {.name = "new_deadly_kind",
     .shapes = {quorvex::box({0.25f, 0.25f}, {0.125f, -0.125f}, true)},
     .label = "deadly",
     .layer = quorvex::Layers::HAZARDS},
    {.name = "new_trap_kind",
     .shapes = {quorvex::box({0.25f, 0.125f}, {0.125f, -0.1875f}, true)},
     .label = "trap",
     .layer = quorvex::Layers::HAZARDS},
    {.name = "new_block_kind",
     .shapes = {quorvex::box({0.25f, 0.25f}, {0.125f, -0.125f})},
     .layer = quorvex::Layers::WALLS},
    {.name = "new_scenery_kind"},
    {.name = "new_walker_kind",
     .shapes = {quorvex::box({0.1875f, 0.1875f}, {0, 0}, true)},
     .label = "deadly",
     .layer = quorvex::Layers::ENEMIES,
     .body = quorvex::TemplateDef::Body::KINEMATIC,
     .followsPath = true},
};

// The checker knows a kind by its template record alone: a layout is
// rejected when its only way crosses a kind whose template kills, and the
// same layout passes without it.
TEST_F(LevelFiles, CheckerReadsNewKindsFromTheirTemplates) {
    // Has to happen before the rooms are checked, because the checker looks these names up in the
    // registry.
    quorvex::registerTemplates(NEW_KINDS);
    struct Case {
        const char* kind;
        std::map<int, std::string> active;
        std::string paths;
        bool passes;
    };
    // Five objects in columns 6-10 of the floor row, as wide as the spike bed that the runner
    // cannot cross.
    const std::map<int, std::string> bed = {{23, "......ccccc..."}};
    // Four cells high in column 6, the same shape as the pillar that is too high to climb, so a
    // solid kind closes the way.
    const std::map<int, std::string> tower = {{20, "......c......."},
                                              {21, "......c......."},
                                              {22, "......c......."},
                                              {23, "......c......."}};
    // One path for each walker of the bed, such as "path 6 23 6,23 > 6,20" for the first.
    std::string walkerPaths;
    for (int x = 6; x <= 10; ++x)
        walkerPaths += "path " + std::to_string(x) + " 23 " + std::to_string(x) + ",23 > " +
                       std::to_string(x) + ",20\n";
    const Case cases[] = {
        {"coin", bed, "", true},
        {"new_deadly_kind", bed, "", false},
        {"new_trap_kind", bed, "", false},
        {"new_block_kind", tower, "", false},
        {"new_scenery_kind", tower, "", true},
        // Moving things are not modelled: a walker's cell is open floor.
        {"new_walker_kind", bed, walkerPaths, true},
    };
    for (const Case& c : cases) {
        // The paths follow the flags grid as extra source lines, and every coin is then stored as
        // the kind under test. The plain coin case shows that the bed itself blocks nothing.
        const quorvex::RoomData room =
            load(sideBottomRoom({}, c.active) + c.paths, "new_kind", c.kind);
        const auto problems =
            levels::RoomRules(room, levels::Entrance::SIDE_BOTTOM, "room_new_kind.xml").check();
        // All problems are joined, so the expected one may stand anywhere in the list and a
        // failure prints the whole list.
        std::string text;
        for (const levels::Problem& p : problems) text += p.text() + "\n";
        if (c.passes) {
            // A passing kind must leave no problem of any sort, while a blocking kind only has to
            // produce the unreachable exit among its problems.
            EXPECT_TRUE(problems.empty()) << c.kind << ":\n" << text;
        } else {
            EXPECT_NE(
                text.find(
                    "room_new_kind.xml: cell (13,22): exit RB cannot be reached from the entrance"),
                std::string::npos)
                << c.kind << ":\n"
                << text;
        }
    }
}

// The hazards with behaviour keep their records findable: the checker sees
// icicles and mines as deadly and spike traps as traps, decorations as harmless.
TEST(ObjectKinds, HazardsWithBehaviourKillAndDecorationsDoNot) {
    // No room is needed here: a tile with nothing but a name is enough to build an ObjectKind.
    for (const auto& [name, kills] : std::map<std::string, bool>{{"icicle", true},
                                                                 {"mine", true},
                                                                 {"trap_spikes", true},
                                                                 {"camera", false},
                                                                 {"neon_star", false},
                                                                 {"tree", false}}) {
        quorvex::Tile tile;
        tile.tileName = name;
        const levels::ObjectKind kind(tile);
        // Checked first because a harmless answer for a decoration would prove little if its
        // record had not been found.
        EXPECT_TRUE(kind.known()) << name;
        EXPECT_EQ(kind.kills(), kills) << name;
        EXPECT_FALSE(kind.solid()) << name;
    }
}

// One-colour stand-ins for the art of a walker (16 px, centre pivot) and a
// coin (14 px, centre pivot), in an atlas of the test's own.
void writeCentredArt(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir / "art");
    engine::Image img;
    img.width = 32;
    img.height = 16;
    // Starts fully transparent, so pixels outside the two shapes leave whatever is drawn behind
    // them visible.
    img.rgba.assign(std::size_t(img.width) * img.height * 4, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) {
            // The walker fills columns 0-15. The coin takes columns 16-29 and rows 0-13, leaving a
            // transparent edge on its right and below it.
            if (x >= 16 && (x >= 30 || y >= 14)) continue;
            std::uint8_t* p = &img.rgba[(std::size_t(y) * img.width + x) * 4];
            // Magenta for the walker and yellow for the coin. Blue is 255 minus green in both,
            // which lets isColour tell them apart by green alone.
            p[0] = 255, p[1] = x < 16 ? 0 : 255, p[2] = x < 16 ? 255 : 0, p[3] = 255;
        }
    // A failed assertion leaves only this function, not the calling test, and the atlas is then
    // not written.
    ASSERT_TRUE(engine::ImageFile::writePng(dir / "art" / "test.png", img));
    // The frames repeat the geometry above: 16 by 16 at (0,0) with pivot (8,8), and 14 by 14 at
    // (16,0) with pivot (7,7).
    std::ofstream(dir / "art" / "test.atlas") << "image test.png\n"
                                                 "frame enemy1.animSprites1 0 0 0 16 16 8 8\n"
                                                 "frame coin.animSprites 0 16 0 14 14 7 7\n";
}

// Does no bounds check and ignores alpha, so callers must pass a pixel inside the image.
bool isColour(const engine::Image& img, int x, int y, std::uint8_t g) {
    const std::uint8_t* p = &img.rgba[(std::size_t(y) * img.width + x) * 4];
    return p[0] == 255 && p[1] == g && p[2] == 255 - g;
}

TEST_F(LevelFiles, RendererDrawsCentredArtOnItsCellsCentre) {
    writeCentredArt(dir_);
    std::string text = sideBottomRoom();
    text.replace(text.find("active\n") + 7 + 20 * 15 + 5, 4, "e..c");  // row 20, columns 5 and 8
    const quorvex::RoomData room = load(text);
    const levels::RoomRenderer renderer(dir_);
    ASSERT_TRUE(renderer.hasArt());
    constexpr int TILE = 16, MAGENTA = 0, YELLOW = 255;  // TILE: art pixels per cell
    // Mirroring maps column x to 13 - x, so columns 5 and 8 trade places and each sprite is
    // expected where the other one stood.
    for (const bool mirrored : {false, true}) {
        const engine::Image img = renderer.render(room, false, mirrored);
        const int ex = (mirrored ? 13 - 5 : 5) * TILE, cx = (mirrored ? 13 - 8 : 8) * TILE,
                  y = 20 * TILE;
        // The walker fills its cell exactly.
        EXPECT_TRUE(isColour(img, ex, y, MAGENTA)) << mirrored;
        EXPECT_TRUE(isColour(img, ex + TILE - 1, y + TILE - 1, MAGENTA)) << mirrored;
        // One pixel beyond the left edge, and in the next check one above the top, rule out art
        // that is too large or shifted.
        EXPECT_FALSE(isColour(img, ex - 1, y + 8, MAGENTA)) << mirrored;
        EXPECT_FALSE(isColour(img, ex + 8, y - 1, MAGENTA)) << mirrored;
        // The coin is centred across its cell and 4 px above its middle.
        EXPECT_TRUE(isColour(img, cx + 1, y - 3, YELLOW)) << mirrored;
        // 14 pixels centred in 16 cover columns cx+1 to cx+14. The centre lies at y+4, so the rows
        // run from y-3 to y+10; the next two checks probe just outside, at column cx and row y+11.
        EXPECT_TRUE(isColour(img, cx + 14, y + 10, YELLOW)) << mirrored;
        EXPECT_FALSE(isColour(img, cx, y + 4, YELLOW)) << mirrored;
        EXPECT_FALSE(isColour(img, cx + 8, y + 11, YELLOW)) << mirrored;
    }
}

}  // namespace
