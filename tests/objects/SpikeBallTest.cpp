#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Physics.hpp"
#include "game/RunStart.hpp"
#include "objects/ShippedRoomGame.hpp"
#include "objects/SpikeBall.hpp"
#include "objects/SpikeBallGenerator.hpp"
#include "objects/WarpPipe.hpp"
#include "player/RunnerGame.hpp"
#include "rooms/Layers.hpp"
#include "rooms/RoomCatalogue.hpp"
#include "rooms/RoomData.hpp"

namespace quorvex::test {
namespace {

constexpr float CELL = 0.25f;

// The box room (floor top at row 24) with the character shut in a pocket
// at the top right, at column 12 of row 5, out of every ball's way.
Layout pocketRoom() {
    Layout l = boxRoom();
    l.tiles[5] = "#..........#.#";
    l.tiles[6] = "##############";
    l.active[5][12] = '@';
    l.objects = {{'b', "spike_ball"}};
    l.tileObjects = {{'O', "spikeball_tunnel_mouth"},
                     {'U', "spikeball_tunnel_mouth**"},
                     {'t', "spikeball_tunnel1"}};
    return l;
}

std::string connXml(int sx, int sy, int mx, int my) {
    return "<conn sx=\"" + std::to_string(sx) + "\" sy=\"" + std::to_string(sy) + "\" mx=\"" +
           std::to_string(mx) + "\" my=\"" + std::to_string(my) + "\"/>";
}

class Balls : public RunnerGame {
protected:
    // The component of the object the builder made for a cell of the layout.
    template <class T>
    T* at(const TileGrid& grid, int column, int row) {
        const Tile* t = grid.at(column, row);
        return t && t->go ? t->go->get<T>() : nullptr;
    }
    RoomData& layout() { return *Persistent::instance->currentRoomData; }
    // The first spike ball of the current room, if any.
    SpikeBall* anyBall() {
        for (engine::GameObject* o : controller().currentRoom->children()) {
            if (SpikeBall* b = o->get<SpikeBall>(); b && !o->isDestroyed()) return b;
        }
        return nullptr;
    }
    static bool probeTouchesWall(const engine::Ref<engine::GameObject>& probe) {
        return engine::Physics::overlapCircle(probe->position().xy(), SpikeBall::PROBE_RADIUS,
                                              engine::Physics::layerBit(Layers::WALLS)) != nullptr;
    }
};

// ---- tunnel mouths ----------------------------------------------------------

// A releasing mouth in a ceiling at row 12, walls on both sides of it: the
// new ball's front probes lie in those walls as it drops out.
TEST_F(Balls, AGeneratedBallLeavesItsTunnelThoughItsProbesTouchTheTunnelWalls) {
    Layout l = pocketRoom();
    l.tiles[12] = "#######O######";
    start(l);
    const int waited = framesUntil([&] { return anyBall() != nullptr; });
    // The first ball comes in the mouth's 40th step (the generator counts from 135 to 175).
    EXPECT_EQ(waited, 40);
    SpikeBall* ball = anyBall();
    ASSERT_NE(ball, nullptr);
    engine::Ref<engine::GameObject> o = &ball->gameObject();
    const float mouthX = 7.5f * CELL;
    bool touchedWalls = false;
    for (int step = 0; step < 29; ++step) {
        frames(1);
        ASSERT_TRUE(o);
        touchedWalls = touchedWalls || probeTouchesWall(ball->colRight1);
        EXPECT_FALSE(ball->goingLeft) << "turned in step " << ball->timer;
    }
    EXPECT_TRUE(touchedWalls);
    frames(60);
    ASSERT_TRUE(o);
    EXPECT_FALSE(ball->goingLeft);
    EXPECT_TRUE(ball->hasTouchedGround);
    EXPECT_LT(o->position().y, -5.5f);          // on the floor, row 23
    EXPECT_GT(o->position().x, mouthX + CELL);  // and rolling away to the right
}

struct SwallowCase {
    const char* name;
    char mouth;
    bool swallowed;
};

class Swallowing : public Balls, public ::testing::WithParamInterface<SwallowCase> {};

// A layout ball settles on the floor a cell right of its cell and rolls
// right into a mouth in the floor at column 8, a tunnel piece under it. An
// upright mouth there releases balls too: they drop into it and rest in its
// trigger.
TEST_P(Swallowing, OnlyAnUpturnedMouthSwallowsABallFourteenStepsAfterItFallsIn) {
    const SwallowCase& k = GetParam();
    Layout l = pocketRoom();
    l.tiles[24] = "########.#####";
    l.tiles[24][8] = k.mouth;
    l.tiles[25] = "########t#####";
    l.active[22][3] = 'b';
    start(l);
    SpikeBall* ball = nullptr;
    framesUntil([&] { return (ball = anyBall()) != nullptr; }, 5);
    ASSERT_NE(ball, nullptr);
    engine::Ref<engine::GameObject> o = &ball->gameObject();
    if (!k.swallowed) {
        frames(300);
        ASSERT_TRUE(o);
        int inMouth = 0;
        for (engine::GameObject* b : controller().currentRoom->children()) {
            const SpikeBall* each = b->get<SpikeBall>();
            if (!each) continue;
            EXPECT_EQ(each->destroyTimer, 0);
            const engine::Vec3 p = b->position();
            if (p.x > 8 * CELL && p.x < 9 * CELL && p.y < -24 * CELL && p.y > -25 * CELL) ++inMouth;
        }
        EXPECT_GT(inMouth, 0);
        return;
    }
    framesUntil([&] { return !o || ball->destroyTimer == 1; }, 300);
    ASSERT_TRUE(o);
    ASSERT_EQ(ball->destroyTimer, 1);
    EXPECT_GT(at<SpikeBallGenerator>(layout().tGrid, 8, 24)->openTimer, 0);  // its lid opens
    frames(13);
    EXPECT_TRUE(o) << "gone before its 14th step";
    frames(1);
    EXPECT_FALSE(o);
}

INSTANTIATE_TEST_SUITE_P(Mouths, Swallowing,
                         ::testing::Values(SwallowCase{"TurnedOver", 'U', true},
                                           SwallowCase{"Upright", 'O', false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ReleaseCase {
    const char* name;
    int roomsBefore;  // rooms of the run left before this one
    int first;        // the step of the first ball
};

class Releasing : public Balls, public ::testing::WithParamInterface<ReleaseCase> {};

// A run's first room releases at once; any later one holds its mouths for
// their first 15 steps.
TEST_P(Releasing, AMouthReleasesABallInIts40thActiveStepThenEvery175) {
    const ReleaseCase& k = GetParam();
    Layout l = pocketRoom();
    l.tiles[12] = "#######O######";
    start(l);
    controller().nRoomsSinceRestarted = k.roomsBefore;
    std::vector<int> births;
    std::size_t balls = 0;
    for (int step = 1; step <= k.first + 175; ++step) {
        frames(1);
        const auto& children = controller().currentRoom->children();
        const auto n = static_cast<std::size_t>(
            std::count_if(children.begin(), children.end(),
                          [](const engine::GameObject* o) { return o->get<SpikeBall>(); }));
        if (n > balls) births.push_back(step);
        balls = n;
    }
    EXPECT_EQ(births, (std::vector<int>{k.first, k.first + 175}));
}

INSTANTIATE_TEST_SUITE_P(Rooms, Releasing,
                         ::testing::Values(ReleaseCase{"FirstOfTheRun", 0, 40},
                                           ReleaseCase{"Later", 1, 55}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- rolling ----------------------------------------------------------------

struct HoldCase {
    const char* name;
    bool mirrored;
    float direction;  // +1 right, -1 left
};

class LaterRoomHold : public Balls, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(LaterRoomHold, ALayoutBallInALaterRoomWaits15StepsThenRollsAway) {
    const HoldCase& k = GetParam();
    RunStart::chosen = RunStart{std::string(RoomCatalogue::START_ROOM_NAME), false, k.mirrored};
    Layout l = pocketRoom();
    l.active[22][6] = 'b';
    start(l);
    controller().nRoomsSinceRestarted = 1;
    frames(1);
    SpikeBall* ball = anyBall();
    ASSERT_NE(ball, nullptr);
    const float x0 = ball->gameObject().position().x;
    frames(14);
    EXPECT_NEAR(ball->gameObject().position().x, x0, 1e-3f) << "held for its 15 steps";
    frames(20);
    EXPECT_GT((ball->gameObject().position().x - x0) * k.direction, CELL);
}

INSTANTIATE_TEST_SUITE_P(Rooms, LaterRoomHold,
                         ::testing::Values(HoldCase{"Plain", false, 1},
                                           HoldCase{"Mirrored", true, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A ball rolls off a ledge at row 10 and falls fourteen rows to the floor.
TEST_F(Balls, FallingFastABallKeeps98PercentOfItsRollPerStepAndFallsAt3_4AtMost) {
    Layout l = pocketRoom();
    l.tiles[10] = "#####........#";
    l.active[8][1] = 'b';
    start(l);
    frames(1);
    SpikeBall* ball = anyBall();
    ASSERT_NE(ball, nullptr);
    // One step of gravity (units per second) on top of the limit the ball sets before it.
    const float gravityStep = 0.7f * 9.81f / 60;
    engine::Vec2 before = ball->body->velocity();
    int damped = 0;
    bool capped = false;
    for (int step = 0; step < 240; ++step) {
        frames(1);
        const engine::Vec2 v = ball->body->velocity();
        EXPECT_GE(v.y, -3.4f - gravityStep - 1e-3f) << "step " << step;
        capped = capped || v.y < -3.4f;
        if (before.y < -1.5f && v.y < -1.5f) {
            EXPECT_NEAR(v.x, before.x * 0.98f, 1e-4f) << "step " << step;
            ++damped;
        }
        before = v;
    }
    EXPECT_GT(damped, 10);
    EXPECT_TRUE(capped);
}

// ---- warp pipes -------------------------------------------------------------

// Pipe A at (3, 23), turned 0, is connected to pipe B at (8, 20).
Layout pipeRoom(const std::string& partner) {
    Layout l = pocketRoom();
    l.tiles[23][3] = 'A';
    l.tiles[20][8] = 'B';
    l.tileObjects = {{'A', "warp_pipe1"}, {'B', partner}};
    l.extra = connXml(3, 23, 8, 20);
    return l;
}

// A's partner is turned over; the character runs left into A's mouth.
TEST_F(Balls, ThePipeOfATurnedOverPartnerWarpsAtItsOwnMouth) {
    Layout l = pipeRoom("warp_pipe1**");
    l.active[5][12] = '.';
    l.active[23][6] = '@';
    start(l, "20 left\n");  // once the swipe pause of a low start is over
    const int steps = framesUntil([&] { return hero().warpTimer > 0; }, 200);
    ASSERT_LT(steps, 200) << "never warped";
    // Half a cell left of B, at the top of its row.
    EXPECT_NEAR(position().x, 7.5f * CELL, 0.02f);
    EXPECT_NEAR(position().y, -20 * CELL, 0.05f);
}

struct MirroredWarpCase {
    const char* name;
    std::string partner;  // the partner's cell as the layout writes it
    std::int32_t rotationExit;
    engine::Vec2 exit;      // column, row
    engine::Vec2 position;  // where the character comes out, units
};

class MirroredWarp : public Balls, public ::testing::WithParamInterface<MirroredWarpCase> {};

// In the mirrored room B stands at column 5.
TEST_P(MirroredWarp, ComesOutBesideAboveOrBelowTheMirroredPartner) {
    const MirroredWarpCase& k = GetParam();
    RunStart::chosen = RunStart{std::string(RoomCatalogue::START_ROOM_NAME), false, true};
    start(pipeRoom(k.partner));
    frames(2);
    WarpPipe* a = at<WarpPipe>(layout().tGrid, 3, 23);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->rotationExit, k.rotationExit);
    EXPECT_FLOAT_EQ(a->exit.x, k.exit.x);
    EXPECT_FLOAT_EQ(a->exit.y, k.exit.y);
    hero().warpTimer = 0;
    a->warp(hero().gameObject());
    const engine::Vec3 p = position();
    EXPECT_NEAR(p.x, k.position.x, 1e-4f);
    EXPECT_NEAR(p.y, k.position.y, 1e-4f);
    EXPECT_EQ(hero().warpTimer, 1);
}

INSTANTIATE_TEST_SUITE_P(
    PartnerTurns, MirroredWarp,
    ::testing::Values(MirroredWarpCase{"Upright", "warp_pipe1", 0, {3, 20}, {1.125f, -5.0f}},
                      MirroredWarpCase{"TurnedOver", "warp_pipe1**", 180, {7, 20}, {1.625f, -5.0f}},
                      MirroredWarpCase{"MouthUp", "warp_pipe1***", -90, {5, 18}, {1.395f, -4.85f}},
                      MirroredWarpCase{"MouthDown", "warp_pipe1*", 90, {5, 22}, {1.355f, -5.36f}}),
    [](const auto& info) { return std::string(info.param.name); });

struct CoolDownCase {
    const char* name;
    bool ball;
    int stepsLater;
    bool warps;
};

class WarpCoolDown : public Balls, public ::testing::WithParamInterface<CoolDownCase> {};

// B is upright in the unmirrored room: its exit is at (2.375, -5).
TEST_P(WarpCoolDown, APipeIgnoresATravellerForNineteenStepsAfterAWarp) {
    const CoolDownCase& k = GetParam();
    Layout l = pipeRoom("warp_pipe1");
    l.active[15][6] = 'b';
    start(l);
    frames(2);
    WarpPipe* a = at<WarpPipe>(layout().tGrid, 3, 23);
    SpikeBall* ball = anyBall();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(ball, nullptr);
    engine::GameObject& traveller = k.ball ? ball->gameObject() : hero().gameObject();
    const auto enter = [&] {
        if (k.ball)
            ball->warp(*a);
        else
            hero().warp(*a);
    };
    enter();
    ASSERT_NEAR(traveller.position().x, 2.375f, 1e-4f);
    frames(k.stepsLater);
    const engine::Vec3 away{0.5f, -2.0f, traveller.position().z};
    traveller.setPosition(away);
    enter();
    EXPECT_EQ(traveller.position().x != away.x, k.warps);
}

INSTANTIATE_TEST_SUITE_P(Travellers, WarpCoolDown,
                         ::testing::Values(CoolDownCase{"CharacterAt18", false, 18, false},
                                           CoolDownCase{"CharacterAt19", false, 19, true},
                                           CoolDownCase{"BallAt18", true, 18, false},
                                           CoolDownCase{"BallAt19", true, 19, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- contact ------------------------------------------------------------------

TEST_F(Balls, ABallKillsTheCharacterAndIsNamedAsTheCause) {
    Layout l = boxRoom();
    l.objects = {{'b', "spike_ball"}};
    l.active[23][2] = '@';
    l.active[22][8] = 'b';
    start(l);
    framesUntil([&] { return hero().isDead(); });
    ASSERT_TRUE(hero().isDead());
    EXPECT_EQ(hero().deathCause, "spike_ball");
}

// ---- the shipped layouts ------------------------------------------------------

constexpr std::string_view BALL_KINDS[] = {SpikeBall::TEMPLATE, SpikeBallGenerator::TEMPLATE,
                                           "warp_pipe"};

class ShippedBalls : public Balls, public ::testing::WithParamInterface<std::string> {};

// Begun there as `--room` does, the character left to run by itself.
TEST_P(ShippedBalls, EachBallMouthAndPipeActsAndTheRoomRuns600Frames) {
    std::string error;
    ASSERT_TRUE(RunStart::choose(GetParam(), std::nullopt, error)) << error;
    start(boxRoom());
    const RoomData& data = layout();
    int kinds = 0;
    for (const TileGrid* grid : {&data.aGrid, &data.tGrid}) {
        for (std::int32_t row = 0; row < grid->height(); ++row) {
            for (std::int32_t column = 0; column < grid->width(); ++column) {
                const Tile* t = grid->at(column, row);
                if (!t || !t->go) continue;
                const std::string& name = t->tileName;
                const bool ball = name == SpikeBall::TEMPLATE;
                const bool mouth = name == SpikeBallGenerator::TEMPLATE;
                if (!ball && !mouth && !name.starts_with("warp_pipe")) continue;
                ++kinds;
                const engine::GameObject& o = *t->go;
                EXPECT_TRUE(ball    ? o.get<SpikeBall>() != nullptr
                            : mouth ? o.get<SpikeBallGenerator>() != nullptr
                                    : o.get<WarpPipe>() != nullptr)
                    << name << " at " << column << "," << row;
            }
        }
    }
    EXPECT_GT(kinds, 0);
    frames(600);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ShippedBalls, ::testing::ValuesIn(layoutsWith(BALL_KINDS)),
                         layoutCaseName);

}  // namespace
}  // namespace quorvex::test
