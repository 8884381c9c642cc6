#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/SpriteRenderer.hpp"
#include "objects/RotatingLaser.hpp"
#include "player/RunnerGame.hpp"
#include "rooms/Room.hpp"
#include "rooms/RoomData.hpp"

namespace quorvex::test {
namespace {

constexpr float CELL = 0.25f;
constexpr float ROOM_X = 7;  // two rooms to the right, out of the way

// One layout entry of each kind whose pictures are centred on the object's
// pivot, some turned by stars (a quarter turn each), at its own cell.
struct Placement {
    const char* entry;
    int column, row;
    // Cells from there to where it settles (x towards the room's right);
    // a ball of the layout sinks a little more onto the floor below.
    engine::Vec2 settles = {0, 0};
};
constexpr engine::Vec2 BALL_SETTLES{1, -1 - 0.032f / CELL};
constexpr Placement CENTRED[] = {
    {"moving_tile_corner", 1, 4},
    {"moving_tile", 2, 4},
    {"moving_tile_corner_flip", 3, 4},
    {"squash_block1", 1, 8},
    {"squash_block2", 3, 8},
    {"squash_block3", 5, 8},
    {"squash_block4", 7, 8},
    {"squash_block5", 9, 8},
    {"squash_laser1", 1, 12},
    {"squash_laser2", 3, 12},
    {"squash_laser1*", 5, 12},
    {"wall_laser", 7, 12},
    {"wall_laser*", 9, 12},
    {"wall_laser_fast**", 11, 12},
    {"rotating_laser", 1, 16},
    {"rotating_laser_90*", 3, 16},
    {"spike_ball", 5, 16, BALL_SETTLES},
    {"spike_ball*", 7, 16, BALL_SETTLES},
    {"enemy1", 9, 16},
    {"hopper", 11, 16},
};

std::string activeLayer() {
    std::vector<std::string> cells(14 * 32, "-");
    for (const Placement& p : CENTRED)
        cells[static_cast<std::size_t>(p.row * 14 + p.column)] = p.entry;
    std::string text;
    for (const std::string& c : cells) text += (text.empty() ? "" : ",") + c;
    return text;
}

class CellPivot : public RunnerGame, public ::testing::WithParamInterface<bool> {};

TEST_P(CellPivot, EveryCentredKindStandsOnTheCentreOfItsCell) {
    const bool mirrored = GetParam();
    start(boxRoom({"......@......."}));
    std::ofstream(root / "levels" / "room_pivots.xml", std::ios::binary)
        << "<?xml version=\"1.0\"?>\n<level w=\"14\" h=\"32\" d1=\"0\" d2=\"0\"><a>" +
               activeLayer() + "</a></level>\n";
    RoomData data = RoomData::create("pivots");
    engine::GameObject& room =
        controller().builder.launchRoomCreation(data, ROOM_X, 0, mirrored, false, true);
    room.get<Room>()->flipped = mirrored;  // as the controller marks the rooms it launches
    controller().updateRoomCreations();
    frames(1);  // their first step
    for (const Placement& p : CENTRED) {
        const Tile* t = data.aGrid.at(p.column, p.row);
        ASSERT_TRUE(t && t->go) << p.entry;
        const engine::GameObject& o = *t->go;
        // A rotating laser shows its pivot on a child that turns, the
        // emitter itself staying unturned.
        const auto* rotating = o.get<RotatingLaser>();
        const auto* display = rotating ? rotating->sr.get() : o.get<engine::SpriteRenderer>();
        ASSERT_TRUE(display && display->sprite()) << p.entry;
        const engine::SpriteRegion& art = display->sprite()->region;
        ASSERT_FLOAT_EQ(art.pivotX * 2, static_cast<float>(art.w)) << p.entry;
        ASSERT_FLOAT_EQ(art.pivotY * 2, static_cast<float>(art.h)) << p.entry;
        const float column = mirrored ? 13 - p.column - p.settles.x : p.column + p.settles.x;
        // One step of gravity is all a loose ball may have fallen.
        EXPECT_NEAR(o.position().x, ROOM_X + (column + 0.5f) * CELL, 1e-4f) << p.entry;
        EXPECT_NEAR(o.position().y, (p.settles.y - p.row - 0.5f) * CELL, 0.005f) << p.entry;
    }
}

INSTANTIATE_TEST_SUITE_P(Rooms, CellPivot, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Mirrored" : "Plain"; });

}  // namespace
}  // namespace quorvex::test
