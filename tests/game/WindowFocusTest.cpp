// The game in a window (SDL's dummy video driver) fed the window's and the
// phone's own pause events: the focus a window gets when it opens is no
// resume, losing it pauses, and getting it back leaves the pause menu up.
#include <SDL.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "DummyWindowGame.hpp"
#include "engine/Time.hpp"
#include "game/GameController.hpp"

namespace quorvex::test {
namespace {

SDL_Event windowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    return e;
}

SDL_Event appEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

void push(SDL_Event e) { SDL_PushEvent(&e); }

class WindowFocus : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.app->start("game")); }
    // Frames at about the game's rate, so that real time passes for fixed steps.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            game.app->runFrame();
            SDL_Delay(16);
        }
    }
    GameController& controller() { return *GameController::instance; }
    bool menuShown() { return controller().pauseMenu->activeSelf(); }

    DummyWindowGame game{4};
};

TEST_F(WindowFocus, TheFocusGainedWhenTheWindowOpensIsNoResume) {
    push(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    frames(30);
    EXPECT_FALSE(menuShown());
    EXPECT_FALSE(controller().isPaused());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_GT(engine::Time::fixedStepCount(), 0u);
}

// Going away pauses; coming back leaves the menu for the player to dismiss.
struct AwayAndBack {
    const char* name;
    SDL_Event away, back;
};
void PrintTo(const AwayAndBack& c, std::ostream* out) { *out << c.name; }

class WindowFocusAway : public WindowFocus, public ::testing::WithParamInterface<AwayAndBack> {};

TEST_P(WindowFocusAway, PausesAndComingBackLeavesTheMenuUp) {
    const AwayAndBack& c = GetParam();
    push(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    frames(10);
    ASSERT_FALSE(menuShown());
    push(c.away);
    frames(1);
    EXPECT_TRUE(menuShown());
    EXPECT_TRUE(controller().isPaused());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    const auto steps = engine::Time::fixedStepCount();
    push(c.back);
    frames(10);
    EXPECT_TRUE(menuShown());
    EXPECT_TRUE(controller().isPaused());
    EXPECT_EQ(engine::Time::fixedStepCount(), steps);
}

INSTANTIATE_TEST_SUITE_P(
    Events, WindowFocusAway,
    ::testing::Values(AwayAndBack{"window", windowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
                                  windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
                      AwayAndBack{"phone", appEvent(SDL_APP_WILLENTERBACKGROUND),
                                  appEvent(SDL_APP_DIDENTERFOREGROUND)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvex::test
