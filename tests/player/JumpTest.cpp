#include <gtest/gtest.h>

#include <string>

#include "player/RunnerGame.hpp"

namespace quorvex::test {
namespace {

constexpr float JUMP_FORCE = 4.05f;  // a jump's upward speed, units per second

std::string upAt(int frame) { return std::to_string(frame) + " up\n"; }

// Lands on a ledge (floor row 20, columns 1-7), runs right off its end and
// falls to the floor of row 24.
Layout ledgeRoom() {
    Layout l = boxRoom({"...@.........."});
    l.tiles[20] = "########.....#";
    return l;
}

class DelayedJump : public RunnerGame, public ::testing::WithParamInterface<int> {};

// The press comes `GetParam()` frames before the third grounded step.
TEST_P(DelayedJump, AnswersOnTheThirdGroundedStepWithinTenFrames) {
    const int before = GetParam();
    start(boxRoom({"......@......."}));
    const int landing = frameWhen([&] { return hero().grounded; });
    ASSERT_GT(landing, 20);
    app.reset();

    const int third = landing + 2;
    engine::Log::Capture log;
    start(boxRoom({"......@......."}), upAt(third - before));
    frames(third);
    ASSERT_EQ(hero().groundedTimer, 2);
    EXPECT_LT(velocity().y, 0.5f) << "nothing jumps before the third grounded step";
    frames(1);
    const bool expected = before <= 10;  // frames a request stays pending
    EXPECT_EQ(velocity().y > 3.5f, expected);
    EXPECT_EQ(log.contains("delayed jump"), expected);
}

INSTANTIATE_TEST_SUITE_P(FramesBefore, DelayedJump, ::testing::Values(3, 10, 11),
                         [](const auto& info) { return std::to_string(info.param) + "Frames"; });

struct EdgeCase {
    const char* name;
    int stepsOff;  // presses in the frame of this step in the air (1 = first)
    bool jumps;
};

class CoyoteJump : public RunnerGame, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(CoyoteJump, StillJumpsWithinFiveStepsOfRunningOffAnEdge) {
    const EdgeCase c = GetParam();
    start(ledgeRoom());
    landFirst();
    const int off = frameWhen([&] { return !hero().grounded; });
    ASSERT_EQ(hero().notGroundedTimer, 1);
    app.reset();

    const int press = off + c.stepsOff - 1;
    start(ledgeRoom(), upAt(press));
    frames(press + 1);
    EXPECT_EQ(hero().notGroundedTimer, c.stepsOff);
    EXPECT_EQ(velocity().y == JUMP_FORCE, c.jumps) << velocity().y;
    EXPECT_EQ(hero().delayedJumpTimer, c.jumps ? 0 : 1) << "an unanswered request waits";
}

INSTANTIATE_TEST_SUITE_P(Steps, CoyoteJump,
                         ::testing::Values(EdgeCase{"FirstStep", 1, true},
                                           EdgeCase{"FifthStep", 5, true},
                                           EdgeCase{"SixthStep", 6, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct AirJumpCase {
    const char* name;
    bool fromGround;  // else runs off the ledge
    bool upgraded;
    int airJumps;
};

class AirJump : public RunnerGame, public ::testing::WithParamInterface<AirJumpCase> {};

// Three presses six frames apart once in the air: with DOUBLE_JUMP exactly one
// of them jumps, whether the character took off or ran off the edge.
TEST_P(AirJump, OneAirJumpPerTimeOffTheGround) {
    const AirJumpCase& c = GetParam();
    start(ledgeRoom(), {}, Character::SPACEGIRL, c.upgraded);
    landFirst();
    const int grounded = static_cast<int>(engine::Time::frameCount()) + 10;
    const int off = frameWhen([&] { return !hero().grounded; });
    app.reset();

    const int first = c.fromGround ? grounded : off + 8;
    std::string script = c.fromGround ? upAt(first) : std::string();
    for (int k = 1; k <= 3; ++k) script += upAt(first + 6 * k);
    start(ledgeRoom(), script, Character::SPACEGIRL, c.upgraded);
    frames(first + 1);
    if (c.fromGround) {
        ASSERT_EQ(velocity().y, JUMP_FORCE);
    }
    int airJumps = 0;
    for (int k = 1; k <= 3; ++k) {
        frames(6);
        ASSERT_FALSE(hero().grounded);
        airJumps += velocity().y == JUMP_FORCE;
    }
    EXPECT_EQ(airJumps, c.airJumps);
}

INSTANTIATE_TEST_SUITE_P(Starts, AirJump,
                         ::testing::Values(AirJumpCase{"TakeOff", true, true, 1},
                                           AirJumpCase{"RunOff", false, true, 1},
                                           AirJumpCase{"NotUpgraded", true, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvex::test

namespace quorvex::test {
namespace {

class WallJump : public RunnerGame, public ::testing::WithParamInterface<bool> {};

// Jumps beside the right wall and asks again twelve frames later, still
// pressed against it in the air.
TEST_P(WallJump, LeavesTheWallTheOtherWayAtFullSpeedOnlyWithThePowerUp) {
    const bool upgraded = GetParam();
    start(boxRoom({"........@....."}), {}, Character::RADD_BRADD, upgraded);
    landFirst();
    framesUntil([&] { return hero().againstWall; });
    ASSERT_TRUE(hero().grounded);
    ASSERT_TRUE(hero().requestJump());
    frames(12);
    ASSERT_FALSE(hero().grounded);
    ASSERT_TRUE(hero().againstWall);
    engine::Log::Capture log;
    EXPECT_FALSE(hero().requestJump()) << "not an ordinary jump";
    EXPECT_EQ(hero().goingLeft, upgraded);
    EXPECT_EQ(velocity().y == JUMP_FORCE, upgraded);
    EXPECT_EQ(hero().currentSpeed, upgraded ? -1.0f : hero().currentSpeed);
    EXPECT_EQ(hero().wallImpactTimer, upgraded ? 1 : 0);
    EXPECT_EQ(controller().wallImpact->activeSelf(), upgraded);
    // The character's offset in the room and its column, in that order.
    EXPECT_EQ(log.lines().size(), upgraded ? 2u : 0u);
    if (upgraded) {
        EXPECT_EQ(log.lines()[1], "12") << "the last open column before the wall";
    }
}

INSTANTIATE_TEST_SUITE_P(PowerUp, WallJump, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "WithThePowerUp" : "WithoutThePowerUp");
});

}  // namespace
}  // namespace quorvex::test
