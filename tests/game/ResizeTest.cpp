// The game scene follows the screen's shape while it runs: the camera, the
// counters, the anchored buttons and the popup are laid out again for it.
#include <SDL.h>

#include <cstdlib>

#include "DummyWindowGame.hpp"
#include "GameFixture.hpp"
#include "engine/Camera.hpp"
#include "engine/Renderer.hpp"
#include "ui/InGamePopup.hpp"
#include "ui/SimpleButton.hpp"
#include "ui/TextComponent.hpp"

namespace quorvex::test {
namespace {

// What the screen rules give for one shape, worked out by hand: the view's
// half-height V = (h / w) / 1.5 * 2.5 of the shown area, the pause button
// 16 pixels from the right and 40 from the top, the score at
// V - ((h / w - 1.333) * 0.3 + 0.375), the level tick 0.22 units in from the
// right and the top, the dark background whole screen pixels over 64.
struct Shape {
    int windowW, windowH;
    float shownW, shownH;  // the game's screen inside the window
    float view;            // orthographic size
    float cogX, cogY;      // local, under the camera
    float scoreY;
    float tickX, tickY;
    float darkW, darkH;
};

constexpr Shape SHAPES[] = {
    // The reference screen: half-width 5/3.
    {640, 960, 640, 960, 2.5f, 1.416667f, 1.875f, 2.074900f, 1.446667f, 2.28f, 10, 15},
    // A long phone sees more rows; the width stays 10/3 units.
    {1080, 2340, 1080, 2340, 3.611111f, 1.416667f, 2.986111f, 2.986011f, 1.446667f, 3.391111f, 16,
     36},
    // A tablet held upright uses the whole screen.
    {768, 1024, 768, 1024, 2.222222f, 1.416667f, 1.597222f, 1.847122f, 1.446667f, 2.002222f, 12,
     16},
    // A landscape window shows a 3:4 view at full height between bars.
    {900, 600, 450, 600, 2.222222f, 1.416667f, 1.597222f, 1.847122f, 1.446667f, 2.002222f, 7, 9},
    {1920, 1080, 810, 1080, 2.222222f, 1.416667f, 1.597222f, 1.847122f, 1.446667f, 2.002222f, 12,
     16},
    // The smallest window offered.
    {320, 480, 320, 480, 2.5f, 1.416667f, 1.875f, 2.074900f, 1.446667f, 2.28f, 5, 7},
};

class ResizeTest : public GameFixture {
protected:
    // The player changes the screen's shape; the next frame follows it.
    void resize(int w, int h) {
        engine::Renderer::close();
        ASSERT_TRUE(engine::Renderer::openHeadless(w, h));
        frames(1);
    }
    float view() { return controller().camera->get<engine::Camera>()->orthographicSize; }
    engine::GameObject& cog() { return controller().cogButton->gameObject(); }
    InGamePopup& popup() { return dynamic_cast<InGamePopup&>(*controller().popup); }

    void expectLaidOutFor(const Shape& s) {
        constexpr float eps = 1e-4f;
        const engine::Vec2 screen = engine::Renderer::screenSize();
        EXPECT_EQ(screen.x, s.shownW);
        EXPECT_EQ(screen.y, s.shownH);
        EXPECT_NEAR(view(), s.view, eps);
        EXPECT_NEAR(cog().localPosition().x, s.cogX, eps);
        EXPECT_NEAR(cog().localPosition().y, s.cogY, eps);
        // The camera stands on the first room's centre (1.75, -4).
        EXPECT_NEAR(cog().position().x, 1.75f + s.cogX, eps);
        EXPECT_NEAR(cog().position().y, -4 + s.cogY, eps);
        EXPECT_NEAR(controller().scoreText->gameObject().localPosition().y, s.scoreY, eps);
        // Hidden in the start room, and laid out all the same.
        const engine::GameObject& tick = *controller().levelTickIcon;
        EXPECT_FALSE(tick.activeSelf());
        EXPECT_NEAR(tick.localPosition().x, s.tickX, eps);
        EXPECT_NEAR(tick.localPosition().y, s.tickY, eps);
        const engine::Vec3 dark = popup().darkBackground->localScale();
        EXPECT_EQ(dark.x, s.darkW);
        EXPECT_EQ(dark.y, s.darkH);
        EXPECT_EQ(popup().fitScale, 1) << "every shape shows the whole popup frame";
    }
};

TEST_F(ResizeTest, EveryShapeIsLaidOutAsIfTheGameHadStartedOnIt) {
    frames(2);
    for (const Shape& s : SHAPES) {
        SCOPED_TRACE(std::to_string(s.windowW) + "x" + std::to_string(s.windowH));
        resize(s.windowW, s.windowH);
        expectLaidOutFor(s);
        // The pause button stays where a click finds it: inside the shown screen.
        const engine::Vec2 at = SimpleButton::clickableCentres().at("cogButton");
        EXPECT_GT(at.x, 0);
        EXPECT_LT(at.x, s.shownW);
        EXPECT_GT(at.y, 0);
        EXPECT_LT(at.y, s.shownH);
    }
}

TEST_F(ResizeTest, APopupOpenedBeforeTheChangeFollowsIt) {
    popup().open(InGamePopup::SCORE);
    frames(60);  // arrived
    resize(1080, 2340);
    EXPECT_EQ(popup().darkBackground->localScale().x, 16);
    EXPECT_EQ(popup().darkBackground->localScale().y, 36);
    EXPECT_EQ(popup().gameObject().localScale().x, 1);
    EXPECT_EQ(popup().gameObject().localPosition().y, 0) << "still open";
}

void push(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}

void click(int x, int y) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
}

// A window on SDL's dummy video driver, whose desktop is 1024x768: the keys
// a player presses and the size changes the window reports.
TEST(ResizeWindowTest, FullScreenKeysToggleAndAClickFindsTheButtonBetweenTheBars) {
    GameController::progress = {};
    {
        DummyWindowGame game(3);
        engine::App& app = *game.app;
        ASSERT_TRUE(app.start("game"));
        const auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) app.runFrame();
        };
        const auto view = [] {
            return GameController::instance->camera->get<engine::Camera>()->orthographicSize;
        };
        frames(2);
        EXPECT_FLOAT_EQ(view(), 2.5f);

        push(SDL_KEYDOWN, SDLK_F11);
        push(SDL_KEYUP, SDLK_F11);
        frames(2);
        // Full screen: 1024x768 shows a 576x768 view between bars 224 pixels wide.
        EXPECT_EQ(engine::Renderer::screenSize().x, 576);
        EXPECT_EQ(engine::Renderer::screenSize().y, 768);
        EXPECT_NEAR(view(), 2.222222f, 1e-4f);
        // The pause button: 172.8 screen pixels per unit, local (1.416667,
        // 1.597222) from the view's centre (288, 384), y up; plus the bar.
        EXPECT_FALSE(GameController::instance->pauseMenu->activeSelf());
        click(224 + 533, 768 - 660);
        frames(2);
        EXPECT_TRUE(GameController::instance->pauseMenu->activeSelf());

        push(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT);
        push(SDL_KEYUP, SDLK_RETURN, KMOD_LALT);
        frames(2);
        EXPECT_EQ(engine::Renderer::screenSize().x, 640);
        EXPECT_EQ(engine::Renderer::screenSize().y, 960);
        EXPECT_FLOAT_EQ(view(), 2.5f);
    }
}

}  // namespace
}  // namespace quorvex::test
