#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/Audio.hpp"
#include "player/RunnerGame.hpp"

namespace quorvex::test {
namespace {

constexpr float STEP = 1.0f / 60.0f;
constexpr float RUN_SPEED = 1.1f;  // units per second

class Movement : public RunnerGame {};

TEST_F(Movement, FallsStraightInThenRunsAtFullSpeedOverTheFloorSeams) {
    start(boxRoom({"......@......."}));
    frames(1);
    const float startX = position().x;
    while (!hero().grounded) {
        ASSERT_FLOAT_EQ(position().x, startX) << "no sideways motion before the first landing";
        frames(1);
    }
    // The landing may catch a seam; from the third grounded step on the
    // character rests on the boxes' faces only.
    frames(2);
    // A floor of separate one-cell boxes: every step covers the full 1.1 / 60.
    for (int i = 0; i < 60; ++i) {
        const float before = position().x;
        frames(1);
        ASSERT_TRUE(hero().grounded) << "step " << i;
        ASSERT_NEAR(position().x - before, RUN_SPEED * STEP, 1e-4f) << "step " << i;
    }
}

TEST_F(Movement, TurnsBackOnTheNinthStepOfPushingAgainstAWall) {
    start(boxRoom({"...........@.."}));
    landFirst();
    int contactStep = -1, turnStep = -1;
    for (int step = 0; step < 200 && turnStep < 0; ++step) {
        frames(1);
        if (contactStep < 0 && hero().againstWall) contactStep = step;
        if (hero().goingLeft) turnStep = step;
    }
    ASSERT_GE(contactStep, 0);
    EXPECT_EQ(turnStep - contactStep + 1, 9);
}

TEST_F(Movement, LandingAgainstAWallTurnsOnTheFourthGroundedStep) {
    // Runs off a ledge into a two-cell shaft and slides down its right wall.
    Layout l = boxRoom({"....@........."});
    for (int r = 20; r < 24; ++r) l.tiles[r] = "###########..#";
    start(l);
    landFirst();
    framesUntil([&] { return !hero().grounded; });
    framesUntil([&] { return hero().grounded; });
    ASSERT_TRUE(hero().againstWall);
    ASSERT_EQ(hero().groundedTimer, 1);
    int groundedSteps = 1;
    while (!hero().goingLeft && groundedSteps < 20) {
        frames(1);
        ++groundedSteps;
    }
    EXPECT_EQ(groundedSteps, 4);
}

TEST_F(Movement, SlidesDownAWallOfSeparateBoxesWithoutCatching) {
    // Falls from the top row pressed against the right wall: the fall speed
    // keeps growing to its limit however many wall boxes it passes.
    start(boxRoom({"............@."}));
    float previous = 0;
    for (int i = 0; i < 40 && !hero().grounded; ++i) {
        frames(1);
        const float vy = velocity().y;
        if (vy > -3.4f + 0.2f) {  // not yet near the fall-speed limit
            EXPECT_LT(vy, previous + 0.001f) << "step " << i;
        }
        previous = vy;
    }
}

struct LandingCase {
    const char* name;
    int rowsAboveFloor;  // the character's cell above the floor's row
    bool puff;
};

class Landing : public RunnerGame, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(Landing, PuffsAndSoundsOnlyFasterThanOnePointFiveDown) {
    const LandingCase& c = GetParam();
    Layout l = boxRoom();
    l.active[24 - c.rowsAboveFloor] = "......@.......";
    start(l);
    engine::Audio::clearStartedClips();
    float landingSpeed = 0;
    while (!hero().grounded) {
        landingSpeed = velocity().y;
        frames(1);
    }
    EXPECT_EQ(landingSpeed < -1.5f, c.puff) << landingSpeed;
    EXPECT_EQ(hero().landingPuffTimer > 0, c.puff);
    const auto& clips = engine::Audio::startedClips();
    EXPECT_EQ(std::count(clips.begin(), clips.end(), "sfx/land3") == 1, c.puff);
}

INSTANTIATE_TEST_SUITE_P(Heights, Landing,
                         ::testing::Values(LandingCase{"HalfACell", 1, false},
                                           LandingCase{"OneAndAHalfCells", 2, true},
                                           LandingCase{"TenCells", 11, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvex::test

namespace quorvex::test {
namespace {

class AirTurn : public RunnerGame {};

TEST_F(AirTurn, StopsTheSidewaysMotionAtOnceAndTakesTwelveStepsBackToFullSpeed) {
    start(boxRoom({"....@........."}));
    landFirst();
    const int jump = static_cast<int>(engine::Time::frameCount()) + 5;
    app.reset();
    start(boxRoom({"....@........."}),
          std::to_string(jump) + " up\n" + std::to_string(jump + 3) + " left\n");
    frames(jump + 4);
    ASSERT_FALSE(hero().grounded);
    ASSERT_TRUE(hero().goingLeft);
    frames(1);
    EXPECT_EQ(velocity().x, 0) << "the turn stops it at once";
    for (int step = 1; step <= 12; ++step) {
        frames(1);
        ASSERT_FALSE(hero().grounded);
        // 0.09 of full speed regained a step.
        const float expected = std::max(-1.0f, -0.09f * static_cast<float>(step));
        EXPECT_NEAR(velocity().x, expected * RUN_SPEED, 1e-4f) << "step " << step;
    }
    EXPECT_FLOAT_EQ(velocity().x, -RUN_SPEED);
}

}  // namespace
}  // namespace quorvex::test

namespace quorvex::test {
namespace {

// A slot one cell high and lower than the body, on the diagonal between the
// end of a low ledge (row 21, columns 1-9) and the end of a high one (row
// 19, columns 10-12): a jump from the floor under the high ledge, towards
// the low one, meets the low ledge's corner with the feet just as the head
// meets the high ledge.
struct WedgeCase {
    const char* name;
    bool mirrored;  // the same room mirrored: the jump goes right
    int jumpFrame;
};

void PrintTo(const WedgeCase& c, std::ostream* os) { *os << c.name; }

Layout wedgeRoom(bool mirrored) {
    std::vector<std::string> active(32, "..............");
    active[23] = "...........@..";
    Layout l = boxRoom(active);
    l.tiles[19] = "#.........####";
    l.tiles[21] = "##########...#";
    if (mirrored) {
        for (std::string& row : l.tiles) std::reverse(row.begin(), row.end());
        for (std::string& row : l.active) std::reverse(row.begin(), row.end());
    }
    return l;
}

class Wedge : public RunnerGame, public ::testing::WithParamInterface<WedgeCase> {};

TEST_P(Wedge, AnAirborneBodyThatStopsMovingSlidesOffTheCornerAndRunsOn) {
    const WedgeCase& c = GetParam();
    start(wedgeRoom(c.mirrored), std::to_string(c.jumpFrame) + " up\n");
    const float corner = c.mirrored ? 3.5f - 2.5f : 2.5f;  // the low ledge's end
    const float headUnderHighLedge = -5.0f - 0.17f - 0.011f;
    bool reachedSlot = false;
    int stillSteps = 0, longestStill = 0;
    engine::Vec3 last = position();
    for (int i = 0; i < 300; ++i) {
        frames(1);
        const engine::Vec3 p = position();
        if (!hero().grounded && p.y > headUnderHighLedge && std::abs(p.x - corner) < 0.1f)
            reachedSlot = true;
        const bool still = std::abs(p.x - last.x) < 1e-3f && std::abs(p.y - last.y) < 1e-3f;
        stillSteps = !hero().grounded && still ? stillSteps + 1 : 0;
        longestStill = std::max(longestStill, stillSteps);
        last = p;
    }
    ASSERT_TRUE(reachedSlot) << "the jump did not reach the slot";
    EXPECT_LE(longestStill, 10) << "held in the air";
    EXPECT_TRUE(hero().grounded);
    EXPECT_NEAR(position().y, -6 + 0.135f, 0.01f) << "back on the floor";
}

INSTANTIATE_TEST_SUITE_P(Slots, Wedge,
                         ::testing::Values(WedgeCase{"JumpingLeft", false, 38},
                                           WedgeCase{"JumpingRight", true, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvex::test
