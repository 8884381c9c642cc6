#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/Time.hpp"
#include "game/DummyWindowGame.hpp"
#include "scenes/TitleScreen.hpp"
#include "ui/ServiceOverlay.hpp"

namespace quorvex::test {
namespace {

// The window's close button ends the program in the frame it arrives,
// without the exit question the back key asks.
TEST(WindowClose, TheCloseButtonQuitsAtOnceWithoutAsking) {
    engine::App::resetForTests();
    DummyWindowGame game(1);
    ASSERT_TRUE(game.app->start("title_screen"));
    for (int i = 0; i < 20; ++i) game.app->runFrame();
    ASSERT_TRUE(TitleScreen::instance);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    const std::uint64_t before = engine::Time::frameCount();
    EXPECT_EQ(game.app->run(), 0);
    EXPECT_EQ(engine::Time::frameCount(), before + 1);
    EXPECT_FALSE(ServiceOverlay::current());
    game.app.reset();
    engine::App::resetForTests();
}

}  // namespace
}  // namespace quorvex::test
