#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Scenes.hpp"
#include "player/RunnerGame.hpp"

namespace quorvex::test {
namespace {

constexpr float JUMP_FORCE = 4.05f;  // a jump's upward speed, units per second

struct Touch {
    int frame;
    const char* action;  // press, drag, lift (the pointer) or a key name
    int x = 0, y = 0;
};

std::string script(const std::vector<Touch>& touches) {
    std::string s;
    for (const Touch& t : touches) {
        const std::string action = t.action;
        s += std::to_string(t.frame);
        const std::string pointer = action == "press"  ? "down"
                                    : action == "drag" ? "move"
                                    : action == "lift" ? "up"
                                                       : "";
        if (!pointer.empty()) {
            s += " pointer " + pointer + " " + std::to_string(t.x) + " " + std::to_string(t.y);
        } else {
            s += " " + action;
        }
        s += "\n";
    }
    return s;
}

class Input : public RunnerGame {
protected:
    // The frame from which the character runs on the floor of a box room,
    // well away from its walls.
    int groundedFrame() {
        start(boxRoom({"....@........."}));
        landFirst();
        const int f = static_cast<int>(engine::Time::frameCount()) + 2;
        app.reset();
        return f;
    }
};

TEST_F(Input, ADragFortyUpAndThirtyFiveRightIsAJumpNotATurn) {
    const int g = groundedFrame();
    start(boxRoom({"....@........."}), script({{g, "press", 300, 300}, {g + 1, "drag", 335, 340}}));
    frames(g + 1);
    ASSERT_TRUE(hero().grounded);
    frames(1);
    EXPECT_EQ(velocity().y, JUMP_FORCE);
    EXPECT_FALSE(hero().goingLeft);
    EXPECT_EQ(hero().lastSwipe, Character::UP);
    EXPECT_EQ(GameController::hasSwipedUp, 1);
    EXPECT_EQ(GameController::hasSwipedRight, 0);
}

struct RepeatCase {
    const char* name;
    int framesLater;  // the second drag, counted from the first swipe's frame
    bool newTouch;
    bool recognised;
};

class RepeatedSwipe : public Input, public ::testing::WithParamInterface<RepeatCase> {};

// A leftward swipe, the right arrow to run right again, then a second
// 31-pixel leftward drag: the finger counts as resting once five frames have
// passed since the swipe without it moving.
TEST_P(RepeatedSwipe, TheSameDirectionAgainNeedsARestingFingerOrANewTouch) {
    const RepeatCase& c = GetParam();
    const int g = groundedFrame();
    std::vector<Touch> touches = {
        {g, "press", 300, 300}, {g + 1, "drag", 260, 300}, {g + 2, "right"}};
    int next = g + 1 + c.framesLater;
    int x = 260;
    if (c.newTouch) {
        touches.push_back({g + 3, "lift", x, 300});
        touches.push_back({g + 4, "press", x, 300});
        next = g + 5;
    }
    touches.push_back({next, "drag", x - 31, 300});
    start(boxRoom({"....@........."}), script(touches));
    frames(g + 2);
    ASSERT_TRUE(hero().goingLeft) << "the first swipe turns";
    ASSERT_EQ(GameController::hasSwipedLeft, 1);
    frames(1);
    ASSERT_FALSE(hero().goingLeft) << "the key turns back";
    frames(next - g - 2);
    EXPECT_EQ(hero().goingLeft, c.recognised);
}

INSTANTIATE_TEST_SUITE_P(Cases, RepeatedSwipe,
                         ::testing::Values(RepeatCase{"TwoFramesLater", 2, false, false},
                                           RepeatCase{"FiveFramesLater", 5, false, false},
                                           RepeatCase{"AfterFiveFramesAtRest", 6, false, true},
                                           RepeatCase{"InANewTouch", 2, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DisabledCase {
    const char* name;
    bool swipe;  // else the up arrow
    bool jumps;
};

class WhileInputIsDisabled : public Input, public ::testing::WithParamInterface<DisabledCase> {};

TEST_P(WhileInputIsDisabled, TheUpArrowStillJumpsButAnUpwardSwipeDoesNot) {
    const DisabledCase& c = GetParam();
    // Starting 1.5 units or more below the room's top, input waits 15 steps.
    Layout l = boxRoom();
    l.active[23] = "......@.......";
    const int press = 8;
    start(l, c.swipe ? script({{press - 1, "press", 300, 300}, {press, "drag", 300, 350}})
                     : script({{press, "up"}}));
    frames(press);
    ASSERT_TRUE(hero().grounded);
    ASSERT_GT(hero().disableSwipeTimer, 0);
    frames(1);
    EXPECT_EQ(velocity().y == JUMP_FORCE, c.jumps);
}

INSTANTIATE_TEST_SUITE_P(Inputs, WhileInputIsDisabled,
                         ::testing::Values(DisabledCase{"Swipe", true, false},
                                           DisabledCase{"UpArrow", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Input, ColumnsCountFromTheLayoutsOwnLeftEdgeInAMirroredRoom) {
    // The character's cell is the layout's last column, open to the right.
    Layout l = boxRoom();
    for (auto& row : l.tiles) row[13] = '.';
    l.active[10] = ".............@";
    start(l);
    frames(2);
    EXPECT_EQ(hero().xPos, 13);
    EXPECT_GT(position().x, 13 * 0.25f);

    Persistent::instance->currentRoomIsFlipped = true;
    engine::Scenes::loadNow("game");
    frames(2);
    EXPECT_LT(position().x, 0.25f) << "in the screen's leftmost column";
    EXPECT_EQ(hero().xPos, 13);
    EXPECT_TRUE(hero().goingLeft);
    EXPECT_FALSE(hero().facingRight);
}

}  // namespace
}  // namespace quorvex::test
