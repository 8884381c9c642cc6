#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Templates.hpp"
#include "objects/MovingTile.hpp"
#include "player/RunnerGame.hpp"

namespace quorvex::test {
namespace {

constexpr float CELL = 0.25f;                  // units
constexpr float STANDING = 0.26f;              // units: the pivot above the tile's centre
constexpr float RIDE_TOLERANCE = 0.005f;       // units: a third of an art pixel
constexpr float TILE_SPEED = 0.012f * 60;      // units per second
constexpr int LEG_STEPS = 4 * 0.25f / 0.012f;  // four cells

struct RideCase {
    const char* name;
    engine::Vec2 leg;             // cells, from where the tiles stand
    float leftSpeed, rightSpeed;  // while on top
};

class Riding : public RunnerGame, public ::testing::WithParamInterface<RideCase> {
protected:
    // Five platform pieces side by side in row 16 under the falling
    // character; they set off along `leg` and back once it stands on them.
    std::vector<MovingTile*> platformUnderTheCharacter() {
        std::vector<MovingTile*> tiles;
        for (int column = 4; column <= 8; ++column) {
            engine::GameObject* t = engine::Templates::instantiate(
                "moving_tile", {column * CELL, -16 * CELL, -1}, controller().currentRoom.get());
            tiles.push_back(t ? t->get<MovingTile>() : nullptr);
        }
        return tiles;
    }
    void setOff(const std::vector<MovingTile*>& tiles, engine::Vec2 leg) {
        for (MovingTile* t : tiles) {
            const engine::Vec2 at{t->xPos, t->yPos};
            t->setup(*Persistent::instance->currentRoomData, {at, {at.x + leg.x, at.y + leg.y}},
                     false);
        }
    }
};

TEST_P(Riding, TheTopOfAMovingTileCarriesTheCharacterAndChangesItsRun) {
    const RideCase& c = GetParam();
    Layout room = boxRoom({"......@......."});
    // A lift runs in a shaft that keeps the runner on it.
    if (c.leg.y != 0) {
        for (int row = 6; row < 24; ++row)
            room.tiles[static_cast<std::size_t>(row)] = "#..#.....#...#";
    }
    start(room);
    const std::vector<MovingTile*> tiles = platformUnderTheCharacter();
    ASSERT_EQ(std::count(tiles.begin(), tiles.end(), nullptr), 0);
    const engine::GameObject& tile = tiles[2]->gameObject();
    landFirst();
    setOff(tiles, c.leg);
    frames(3);
    ASSERT_TRUE(hero().grounded);
    EXPECT_NEAR(position().y - tile.position().y, STANDING, RIDE_TOLERANCE) << "stands on it";
    EXPECT_FLOAT_EQ(hero().maxSpeedL, c.leftSpeed);
    EXPECT_FLOAT_EQ(hero().maxSpeedR, c.rightSpeed);
    if (c.leg.y == 0) {
        EXPECT_FLOAT_EQ(velocity().x, c.rightSpeed) << "running right on it";
    } else {
        // Up or down, through the turn at the end of the leg and back: it
        // keeps its place on the tile, and goes at the tile's speed.
        float lowest = 1, highest = 0;
        for (int i = 0; i < LEG_STEPS + 40; ++i) {
            frames(1);
            const float above = position().y - tile.position().y;
            lowest = std::min(lowest, above);
            highest = std::max(highest, above);
            ASSERT_TRUE(hero().grounded) << "step " << i;
        }
        EXPECT_NEAR(lowest, STANDING, RIDE_TOLERANCE);
        EXPECT_NEAR(highest, STANDING, RIDE_TOLERANCE);
        const float y = position().y;
        frames(1);
        EXPECT_NEAR(std::abs(position().y - y), TILE_SPEED / 60, 1e-4f) << "on its way back";
    }
    // Off the tile and back on the floor: plain speeds two steps after the
    // last contact.
    framesUntil([&] { return !hero().grounded; });
    frames(2);
    EXPECT_FLOAT_EQ(hero().maxSpeedL, 1.1f);
    EXPECT_FLOAT_EQ(hero().maxSpeedR, 1.1f);
}

INSTANTIATE_TEST_SUITE_P(Ways, Riding,
                         ::testing::Values(RideCase{"Left", {-4, 0}, 1.6f, 0.6f},
                                           RideCase{"Right", {4, 0}, 0.6f, 1.6f},
                                           RideCase{"Up", {0, -4}, 1.1f, 1.1f},
                                           RideCase{"Down", {0, 4}, 1.1f, 1.1f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A lift whose lowest point is a one-cell dock in the floor comes down on a
// character waiting in the dock: it is crushed there, not pressed through the
// floor and out of the room.
class Lifts : public RunnerGame {};

TEST_F(Lifts, ALiftComingDownOnTheCharacterInItsDockCrushesIt) {
    Layout room = boxRoom();
    room.tiles[24] = "######..######";  // the dock, one cell deep
    room.active[23] = "..@...........";
    room.active[16] = "......mm......";
    room.objects = {{'m', "moving_tile"}};
    room.extra = pathXml(6, 16, {{6, 16}, {6, 24}}) + pathXml(7, 16, {{7, 16}, {7, 24}});
    start(room);
    const float floor = -25 * CELL;  // the top of the dock's floor
    const int steps = framesUntil([&] { return hero().isDead(); }, 400);
    EXPECT_TRUE(hero().isDead()) << "after " << steps << " steps";
    EXPECT_EQ(hero().deathCause, "moving_tile");
    EXPECT_GT(position().y, floor) << "still above the dock's floor";
}

}  // namespace
}  // namespace quorvex::test
