#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Audio.hpp"
#include "objects/EntityOnPath.hpp"
#include "objects/Laser.hpp"
#include "objects/MovingTile.hpp"
#include "objects/SquashBlock.hpp"
#include "objects/SquashBlockLaser.hpp"
#include "objects/WallLaser.hpp"
#include "player/RunnerGame.hpp"
#include "rooms/RoomData.hpp"

namespace quorvex::test {
namespace {

constexpr float CELL = 0.25f;  // units

// The design's figures.
constexpr float PLATFORM_SPEED = 0.012f;  // units per step
constexpr float SNAP = 0.09f;             // cells
constexpr int HOLD = 15;                  // steps
constexpr float CRUSHER_GAIN = 0.0008f, CRUSHER_TOP = 0.04f;
constexpr float SLAM_SHAKE = 2.6f / 64;  // units

// Where an object on the centre of cell (column, row) sits in its room.
engine::Vec2 centreOf(engine::Vec2 cell) {
    return {(cell.x + 0.5f) * CELL, -(cell.y + 0.5f) * CELL};
}

// The character stands in a corner of a closed box; the movers have the
// rest of it.
Layout moverRoom(char kind, const std::string& name, int column, int row,
                 const std::vector<engine::Vec2>& path) {
    Layout l = boxRoom({"@............."});
    l.active[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = kind;
    l.objects = {{kind, name}};
    l.extra = pathXml(column, row, path);
    return l;
}

class PathFollowers : public RunnerGame {
protected:
    // The first object of the room (the current one unless given) with a T.
    template <class T>
    T* first(engine::GameObject* room = nullptr) {
        engine::GameObject* r = room ? room : controller().currentRoom.get();
        for (engine::GameObject* child : r->children()) {
            if (T* t = child->get<T>()) return t;
        }
        return nullptr;
    }
    static engine::Vec2 local(const engine::Component& c) {
        return c.gameObject().localPosition().xy();
    }
    // Runs steps until the target changes; returns the steps it took.
    int stepsToNextTarget(const EntityOnPath& e, int limit = 400) {
        const int target = e.currentPoint;
        return framesUntil([&] { return e.currentPoint != target; }, limit);
    }
};

// Six cells at 0.012 units a step, snapped once within 0.09 cells (a leg
// this long tells 0.09 from 0.1).
TEST_F(PathFollowers, ATwoPointPathShuttlesBetweenItsEndsForever) {
    const engine::Vec2 a{3, 10}, b{9, 10};
    start(moverRoom('m', "moving_tile", 3, 10, {a, b}));
    MovingTile* tileP = first<MovingTile>();
    ASSERT_NE(tileP, nullptr);
    MovingTile& tile = *tileP;
    const int leg = static_cast<int>(std::ceil((6 - SNAP) / (PLATFORM_SPEED * 4)));
    // The first leg starts with the step that puts the tile on its cell.
    EXPECT_EQ(stepsToNextTarget(tile), leg + 1);
    EXPECT_EQ(tile.currentPoint, 0);
    EXPECT_FALSE(tile.pathOutBound);
    EXPECT_EQ(tile.direction, EntityOnPath::LEFT) << "heads back in the step it arrives";
    EXPECT_NEAR(local(tile).x, centreOf(b).x - PLATFORM_SPEED, 1e-5f);
    for (int turn = 0; turn < 4; ++turn) {
        SCOPED_TRACE(turn);
        EXPECT_EQ(stepsToNextTarget(tile), leg);
        EXPECT_EQ(tile.currentPoint, turn % 2 == 0 ? 1 : 0);
        EXPECT_EQ(tile.pathOutBound, turn % 2 == 0);
        EXPECT_FLOAT_EQ(tile.yPos, a.y) << "a level path keeps its row";
    }
}

TEST_F(PathFollowers, AClosedPathCyclesSkippingItsFirstPoint) {
    const std::vector<engine::Vec2> square = {{4, 6}, {7, 6}, {7, 9}, {4, 9}, {4, 6}};
    start(moverRoom('m', "moving_tile", 4, 6, square));
    MovingTile* tileP = first<MovingTile>();
    ASSERT_NE(tileP, nullptr);
    MovingTile& tile = *tileP;
    EXPECT_TRUE(tile.loop);
    std::vector<int> targets;
    for (int i = 0; i < 8; ++i) {
        stepsToNextTarget(tile);
        targets.push_back(tile.currentPoint);
        EXPECT_TRUE(tile.pathOutBound);
    }
    EXPECT_EQ(targets, (std::vector<int>{2, 3, 4, 1, 2, 3, 4, 1}));
    // Going down the right side it reported the vertical move.
    framesUntil([&] { return tile.currentPoint == 2; });
    frames(5);
    EXPECT_EQ(tile.direction, EntityOnPath::DOWN);
}

// Both axes move at once. Six rows take exactly 125 steps; the row is then
// held (its gap is under 0.01 cells) while the columns still close, and the
// point is snapped to once both gaps are under 0.09 cells.
TEST_F(PathFollowers, ADiagonalLegHoldsTheReachedAxisAndSnapsOntoThePoint) {
    const engine::Vec2 to{11, 12};
    start(moverRoom('m', "moving_tile", 2, 6, {{2, 6}, to}));
    MovingTile* tile = first<MovingTile>();
    ASSERT_NE(tile, nullptr);
    frames(1 + static_cast<int>(6 / (PLATFORM_SPEED * 4)));
    EXPECT_NEAR(tile->yPos, to.y, 0.01f);
    const float row = local(*tile).y;
    int alongTheRow = 0;
    while (tile->currentPoint == 1 && alongTheRow < 200) {
        EXPECT_FLOAT_EQ(local(*tile).y, row) << alongTheRow;
        EXPECT_EQ(tile->direction, EntityOnPath::RIGHT) << alongTheRow;
        frames(1);
        ++alongTheRow;
    }
    EXPECT_EQ(tile->currentPoint, 0);
    EXPECT_EQ(alongTheRow, static_cast<int>(std::ceil((9 - SNAP) / (PLATFORM_SPEED * 4))) - 125);
}

TEST_F(PathFollowers, AMirroredRoomMirrorsThePointsAndLeavesTheLayoutsListAlone) {
    const std::vector<engine::Vec2> path = {{2, 8}, {5, 8}, {5, 4}};
    start(moverRoom('m', "moving_tile", 2, 8, path));
    RoomData& data = *Persistent::instance->currentRoomData;
    engine::GameObject& mirrored =
        controller().builder.launchRoomCreation(data, 3.5f, 0, true, false, false);
    frames(64);
    MovingTile* tileP = first<MovingTile>(&mirrored);
    ASSERT_NE(tileP, nullptr);
    MovingTile& tile = *tileP;
    EXPECT_EQ(tile.pathPoints, (std::vector<engine::Vec2>{{11, 8}, {8, 8}, {8, 4}}));
    EXPECT_EQ(data.aGrid.at(2, 8)->pathPoints, path);
    EXPECT_FALSE(tile.loop);
    EXPECT_EQ(first<MovingTile>()->pathPoints, path) << "the plain room walks the layout's points";
    // Once its room is current it travels the mirrored way, to the left.
    EXPECT_FALSE(tile.onScreen);
    controller().currentRoom = &mirrored;
    stepsToNextTarget(tile);
    EXPECT_TRUE(tile.onScreen);
    EXPECT_EQ(tile.currentPoint, 2);
    // Snapped there; the same step may still nudge it on from the place
    // it arrived at.
    EXPECT_NEAR(local(tile).x, centreOf({8, 8}).x, PLATFORM_SPEED + 1e-5f);
}

// Crushers and the lasers that move with them hold still after their room
// became current, except in a run's first room; platforms never hold.
struct HoldCase {
    const char* name;
    const char* kind;
    int roomsSinceRestart;
    int stillSteps;
};

class Holding : public PathFollowers, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(Holding, CrushersAndWallLasersKeepStillForTheirFirstStepsInALaterRoom) {
    const HoldCase& c = GetParam();
    const engine::Vec2 cell{6, 8};
    start(moverRoom('x', c.kind, 6, 8, {cell, {6, 14}}));
    controller().nRoomsSinceRestarted = c.roomsSinceRestart;
    const EntityOnPath* mover = first<EntityOnPath>();
    ASSERT_NE(mover, nullptr);
    // Settled on its cell in the first step, then heading down.
    const int still = framesUntil([&] { return local(*mover).y < centreOf(cell).y - 1e-4f; });
    EXPECT_EQ(still, c.stillSteps + 1) << "the first step that moves";
    EXPECT_EQ(mover->activeTimer, c.stillSteps + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Holding,
    ::testing::Values(HoldCase{"CrusherInALaterRoom", "squash_block5", 1, HOLD},
                      HoldCase{"CrusherInTheFirstRoom", "squash_block5", 0, 0},
                      HoldCase{"CrushingLaserInALaterRoom", "squash_laser1", 3, HOLD},
                      HoldCase{"CrushingLaserInTheFirstRoom", "squash_laser1", 0, 0},
                      HoldCase{"WallLaserInALaterRoom", "wall_laser", 1, HOLD},
                      HoldCase{"WallLaserInTheFirstRoom", "wall_laser", 0, 0},
                      HoldCase{"PlatformInALaterRoom", "moving_tile", 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct SlamCase {
    const char* name;
    engine::Vec2 to;
    float shakeX, shakeY;  // units
};

class Slamming : public PathFollowers, public ::testing::WithParamInterface<SlamCase> {};

TEST_P(Slamming, ACrusherStopsDeadAtEachPointWithAShakeABangAndItsEyes) {
    const SlamCase& c = GetParam();
    start(moverRoom('B', "squash_block5", 6, 8, {{6, 8}, c.to}));
    SquashBlock* blockP = first<SquashBlock>();
    ASSERT_NE(blockP, nullptr);
    SquashBlock& block = *blockP;
    ASSERT_EQ(block.eyeSprites.size(), 11u);
    stepsToNextTarget(block);
    engine::Audio::clearStartedClips();
    stepsToNextTarget(block);
    // The step of the arrival: on the point, at rest, shaking along the slam.
    EXPECT_FLOAT_EQ(block.speed, 0);
    EXPECT_NEAR(local(block).x, centreOf({6, 8}).x, 1e-5f);
    EXPECT_NEAR(local(block).y, centreOf({6, 8}).y, 1e-5f);
    EXPECT_FLOAT_EQ(controller().screenShakeXValue, c.shakeX);
    EXPECT_FLOAT_EQ(controller().screenShakeYValue, c.shakeY);
    const auto& clips = engine::Audio::startedClips();
    EXPECT_EQ(std::count(clips.begin(), clips.end(), "sfx/enemy_explosion"), 1);
    EXPECT_EQ(block.sr->sprite(), block.eyeSprites[1]);
    // From rest it gains 0.0008 a step up to 0.04, reached after 50 steps;
    // the eyes run through frames 1 to 10 and keep the last.
    for (int step = 1; step <= 60; ++step) {
        frames(1);
        ASSERT_EQ(block.currentPoint, 1) << "still on its way";
        EXPECT_NEAR(block.speed, std::min(step * CRUSHER_GAIN, CRUSHER_TOP), 1e-6f) << step;
        EXPECT_EQ(block.sr->sprite(),
                  block.eyeSprites[static_cast<std::size_t>(std::min(step + 1, 10))])
            << step;
    }
    EXPECT_FLOAT_EQ(block.speed, CRUSHER_TOP);
}

INSTANTIATE_TEST_SUITE_P(Ways, Slamming,
                         ::testing::Values(SlamCase{"Down", {6, 14}, 0, SLAM_SHAKE},
                                           SlamCase{"Sideways", {12, 8}, SLAM_SHAKE, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PathFollowers, ACrushingLaserBlinksAndStopsWithItsBlocks) {
    start(moverRoom('~', "squash_laser1", 6, 8, {{6, 8}, {6, 12}}));
    SquashBlockLaser* laserP = first<SquashBlockLaser>();
    ASSERT_NE(laserP, nullptr);
    SquashBlockLaser& laser = *laserP;
    ASSERT_EQ(laser.sprites.size(), 3u);
    for (int step = 0; step < 12; ++step) {
        frames(1);
        EXPECT_EQ(laser.sr->enabled(), step % 2 == 1) << step;
        EXPECT_EQ(laser.sr->sprite(), laser.sprites[static_cast<std::size_t>(step / 2 % 3)])
            << step;
    }
    stepsToNextTarget(laser);
    EXPECT_FLOAT_EQ(laser.speed, 0);
    frames(1);
    EXPECT_NEAR(laser.speed, CRUSHER_GAIN, 1e-6f);
}

TEST_F(PathFollowers, ARisingPlatformBurnsTheStrongFlame) {
    start(moverRoom('m', "moving_tile", 6, 12, {{6, 12}, {6, 8}}));
    MovingTile* tileP = first<MovingTile>();
    ASSERT_NE(tileP, nullptr);
    MovingTile& tile = *tileP;
    ASSERT_TRUE(tile.flameSpriteRenderer);
    ASSERT_EQ(tile.flameSprites.size(), 16u);
    int rising = 0, other = 0;
    for (int step = 0; step < 200; ++step) {
        frames(1);
        const auto t = static_cast<std::size_t>(controller().timer % 8);
        const bool up = tile.direction == EntityOnPath::UP;
        (up ? rising : other) += 1;
        EXPECT_EQ(tile.flameSpriteRenderer->sprite(), tile.flameSprites[up ? 8 + t : t]) << step;
    }
    EXPECT_GT(rising, 50);
    EXPECT_GT(other, 50);
}

// The beam keeps the cell's turn as the layout has it ("*" is -90).
struct WallLaserCase {
    const char* name;
    const char* cell;
    float speed;  // units per step
};

class WallLasers : public PathFollowers, public ::testing::WithParamInterface<WallLaserCase> {};

TEST_P(WallLasers, TravelAtTheSpeedOfTheirKindWithoutABeamYet) {
    const WallLaserCase& c = GetParam();
    start(moverRoom('w', c.cell, 6, 8, {{6, 8}, {10, 8}}));
    WallLaser* emitter = first<WallLaser>();
    ASSERT_NE(emitter, nullptr);
    EXPECT_FLOAT_EQ(emitter->speed, c.speed);
    ASSERT_TRUE(emitter->laser);
    EXPECT_EQ(emitter->laser->localScale().x, 0);
    const Laser* beam = emitter->laser->get<Laser>();
    ASSERT_NE(beam, nullptr);
    EXPECT_FLOAT_EQ(beam->rotation, -90);
    frames(1);
    const float x = local(*emitter).x;
    frames(1);
    EXPECT_NEAR(local(*emitter).x - x, c.speed, 1e-6f);
    EXPECT_EQ(emitter->sr->sprite(),
              emitter->sprites[static_cast<std::size_t>(controller().timer / 2 % 2)]);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WallLasers,
                         ::testing::Values(WallLaserCase{"Slow", "wall_laser*", 0.009f},
                                           WallLaserCase{"Fast", "wall_laser_fast*", 0.016f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvex::test
