#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Audio.hpp"
#include "game/GameReport.hpp"
#include "objects/Bullet.hpp"
#include "objects/MirroredStart.hpp"
#include "player/DeathGame.hpp"

namespace quorvex::test {
namespace {

// The design's figures.
constexpr int POOL = 16;
constexpr int FIRST_SHOT = 117, LATE_FIRST_SHOT = 42;  // steps in the room
constexpr int CYCLE = 150;                             // steps
constexpr float SPEED = 0.03f, DOWN_SPEED = 0.04f;     // units per step
constexpr const char* SHOT_CLIP = "sfx/Laser_Shoot7";

// Tile-layer letters: the two variants, turned by stars as the layout
// writes them ("*" -90, "**" 180, "***" 90).
const std::map<char, std::string> CANNONS = {
    {'<', "tile_cannon_0"},    {'>', "tile_cannon_0**"}, {'v', "tile_cannon_0***"},
    {'^', "tile_cannon_0*"},   {'[', "tile_cannon_2"},   {']', "tile_cannon_2**"},
    {'V', "tile_cannon_2***"}, {'A', "tile_cannon_2*"},
};

// The closed box with the character on the floor at column 2 and these
// cannons (column, row, letter) in its tile layer.
Layout cannonRoom(const std::vector<std::tuple<int, int, char>>& cannons) {
    Layout l = boxRoomWithHeroAt(2, 23);
    for (const auto& [column, row, letter] : cannons)
        l.tiles[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = letter;
    l.tileObjects = CANNONS;
    return l;
}

class Cannons : public DeathGame {
protected:
    std::vector<Bullet*> inUse() {
        std::vector<Bullet*> out;
        for (const auto& info : controller().bullets) {
            if (!info.available) out.push_back(dynamic_cast<Bullet*>(info.bulletScript.get()));
        }
        return out;
    }
    std::string reported(const std::string& key) {
        std::map<std::string, std::string> fields;
        addGameReportFields(fields);
        return fields[key];
    }
    static long started(std::string_view path) {
        const auto& clips = engine::Audio::startedClips();
        return std::count(clips.begin(), clips.end(), std::string(path));
    }
    // The step (from 1) in which the pool lends its next bullet.
    int nextShot(int limit) {
        const std::size_t before = inUse().size();
        framesUntil([&] { return inUse().size() > before; }, limit);
        return static_cast<int>(engine::Time::frameCount());
    }
};

TEST_F(Cannons, TheGameSceneStartsWithSixteenIdleBullets) {
    start(cannonRoom({}));
    int pooled = 0;
    for (const auto& info : controller().bullets) {
        ASSERT_TRUE(info.bulletScript);
        EXPECT_TRUE(info.available);
        EXPECT_FALSE(info.bulletScript->gameObject().activeSelf());
        ++pooled;
    }
    EXPECT_EQ(pooled, POOL);
    EXPECT_EQ(reported("bullets"), "0");
}

// One cell left of the right wall, firing left along the room.
struct FirstShotCase {
    const char* name;
    char cannon;
    int firstShot;
};

class FirstShots : public Cannons, public ::testing::WithParamInterface<FirstShotCase> {};

TEST_P(FirstShots, ComeInTheVariantsStepAndThenEveryCycle) {
    start(cannonRoom({{12, 5, GetParam().cannon}}));
    EXPECT_EQ(nextShot(400), GetParam().firstShot);
    EXPECT_EQ(reported("bullets"), "1");
    // The bullet has burst on the far wall and gone back before the next shot.
    framesUntil([&] { return inUse().empty(); }, CYCLE);
    EXPECT_EQ(nextShot(400), GetParam().firstShot + CYCLE);
}

INSTANTIATE_TEST_SUITE_P(Variants, FirstShots,
                         ::testing::Values(FirstShotCase{"Plain", '<', FIRST_SHOT},
                                           FirstShotCase{"Late", '[', LATE_FIRST_SHOT}),
                         [](const auto& info) { return std::string(info.param.name); });

// A cell of the layout, the room mirrored or not, and the bullet's step.
struct FlightCase {
    const char* name;
    int column, row;
    char cannon;
    bool mirrored;
    int direction;  // degrees
    engine::Vec2 step;
};

class Flights : public Cannons, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(Flights, GoTheWayTheCannonFacesAtTheSpeedOfTheirDirection) {
    const FlightCase& c = GetParam();
    const Layout room = cannonRoom({{c.column, c.row, c.cannon}});
    if (c.mirrored) chooseMirroredStart();
    start(room);
    ASSERT_EQ(nextShot(100), LATE_FIRST_SHOT);
    frames(1);
    ASSERT_EQ(inUse().size(), 1u);
    Bullet& bullet = *inUse().front();
    EXPECT_EQ(bullet.rotation, c.direction);
    const engine::Vec3 before = bullet.gameObject().localPosition();
    frames(1);
    const engine::Vec3 after = bullet.gameObject().localPosition();
    EXPECT_NEAR(after.x - before.x, c.step.x, 1e-5f);
    EXPECT_NEAR(after.y - before.y, c.step.y, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, Flights,
    ::testing::Values(FlightCase{"Left", 12, 5, '[', false, 0, {-SPEED, 0}},
                      FlightCase{"Right", 1, 5, ']', false, 180, {SPEED, 0}},
                      FlightCase{"Down", 6, 2, 'V', false, 90, {0, -DOWN_SPEED}},
                      FlightCase{"Up", 6, 19, 'A', false, -90, {0, SPEED}},
                      // The builder's exchange of 90 and -90 and the cannon's
                      // own mirroring combine.
                      FlightCase{"MirroredFromRotation0", 12, 5, '[', true, 180, {SPEED, 0}},
                      FlightCase{"MirroredFromRotation90", 6, 2, 'V', true, 90, {0, -DOWN_SPEED}}),
    [](const auto& info) { return std::string(info.param.name); });

// A bullet from the late cannon at column 12 of row 5, firing left (or from
// column 1 firing right), bursts once the point 0.08 units ahead of it
// enters a cell of the layout's tile grid that holds a wall or a door, or
// leaves the grid, whatever the version of the room built.
struct BurstCase {
    const char* name;
    char cell;      // put at column 4 of row 5: '.' leaves the row open
    bool hardOnly;  // the cell exists in the hard version only
    bool rightward;
    float edge;  // units: where the probe crosses into the cell
};

class Bursts : public Cannons, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(Bursts, ComeWhereTheProbeAheadMeetsAWallADoorOrTheRoomsEdge) {
    constexpr float PROBE = 0.08f;
    const BurstCase& c = GetParam();
    Layout room = cannonRoom({{c.rightward ? 1 : 12, 5, c.rightward ? ']' : '['}});
    room.tiles[5][4] = c.cell;
    if (c.rightward) room.tiles[5][13] = '.';  // an opening in the right wall
    if (c.hardOnly) {
        room.flags.assign(32, "..............");
        room.flags[5][4] = 'H';
    }
    start(room);
    ASSERT_EQ(nextShot(100), LATE_FIRST_SHOT);
    Bullet& bullet = *inUse().front();
    framesUntil([&] { return bullet.impactTimer != 0; }, 200);
    ASSERT_NE(bullet.impactTimer, 0);
    const float x = bullet.gameObject().localPosition().x;
    const float burstAt = c.rightward ? c.edge - PROBE : c.edge + PROBE;
    // The burst starts in the first step that crosses.
    if (c.rightward) {
        EXPECT_GE(x, burstAt - 1e-4f);
        EXPECT_LT(x, burstAt + SPEED);
    } else {
        EXPECT_LE(x, burstAt + 1e-4f);
        EXPECT_GT(x, burstAt - SPEED);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cells, Bursts,
    ::testing::Values(BurstCase{"Wall", '#', false, false, 5 * 0.25f},
                      BurstCase{"Door", 'D', false, false, 5 * 0.25f},
                      BurstCase{"HardOnlyWallInTheEasyRoom", '#', true, false, 5 * 0.25f},
                      BurstCase{"OpenRowToTheLeftWall", '.', false, false, 1 * 0.25f},
                      BurstCase{"OutThroughAnOpening", '.', false, true, 14 * 0.25f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Cannons, AShotWhileAllSixteenBulletsFlyIsLostButStillHeard) {
    // Sixteen late cannons fire together down the right wall; one plain
    // cannon on the left fires 75 steps later, while their bullets still fly.
    std::vector<std::tuple<int, int, char>> cells;
    for (int row = 2; row < 2 + POOL; ++row) cells.emplace_back(12, row, '[');
    cells.emplace_back(1, 19, '>');
    start(cannonRoom(cells));
    ASSERT_EQ(nextShot(100), LATE_FIRST_SHOT);
    EXPECT_EQ(inUse().size(), static_cast<std::size_t>(POOL));
    EXPECT_EQ(reported("bullets"), std::to_string(POOL));

    frames(FIRST_SHOT - LATE_FIRST_SHOT - 1);
    engine::Audio::clearStartedClips();
    frames(1);  // the plain cannon's step 117
    EXPECT_EQ(started(SHOT_CLIP), 1);
    const auto bullets = inUse();
    EXPECT_EQ(bullets.size(), static_cast<std::size_t>(POOL));
    EXPECT_TRUE(std::all_of(bullets.begin(), bullets.end(), [](const Bullet* b) {
        return b->rotation == 0;
    })) << "no bullet flies right";
    EXPECT_EQ(controller().createBullet({1, -1, 0}, 0), nullptr);
}

// A bullet lent at the character's own place: in flight it kills, bursting
// it does not.
struct TouchCase {
    const char* name;
    bool bursting;
    bool dies;
};

class Touches : public Cannons, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(Touches, KillTheCharacterOnlyInFlight) {
    start(cannonRoom({}));
    landFirst();
    const engine::Vec3 at = position() - controller().currentRoom->position();
    engine::GameObject* shot = controller().createBullet(at, 0);
    ASSERT_NE(shot, nullptr);
    Bullet& bullet = *shot->get<Bullet>();
    if (GetParam().bursting) bullet.impact();
    frames(1);
    EXPECT_EQ(hero().isDead(), GetParam().dies);
    EXPECT_EQ(hero().deathCause, GetParam().dies ? "bullet_anim" : "");
    EXPECT_NE(bullet.impactTimer, 0) << "a kill bursts the bullet";
}

INSTANTIATE_TEST_SUITE_P(States, Touches,
                         ::testing::Values(TouchCase{"InFlight", false, true},
                                           TouchCase{"Bursting", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Cannons, EveryBulletGoesBackToThePoolInTheStepARoomChangeStarts) {
    start(cannonRoom({{12, 5, '['}, {12, 7, '['}, {12, 9, '['}}));
    ASSERT_EQ(nextShot(100), LATE_FIRST_SHOT);
    frames(1);
    ASSERT_EQ(inUse().size(), 3u);
    inUse().front()->impact();  // one is bursting
    frames(1);

    // Out through the right edge of the room.
    const engine::Vec3 p = position();
    hero().gameObject().setPosition({2 * GameController::roomXOffset + 0.1f, p.y, p.z});
    frames(1);
    ASSERT_EQ(controller().changingRoomTimer, GameController::STEP_SCORE);
    EXPECT_TRUE(inUse().empty());
    for (const auto& info : controller().bullets)
        EXPECT_FALSE(info.bulletScript->gameObject().activeSelf());
    EXPECT_EQ(reported("bullets"), "0");
}

}  // namespace
}  // namespace quorvex::test
