// The fade overlay on a 4K screen: it covers the view as on the reference
// screen, and its drawn size grows with the screen's side, not its square.
#include <gtest/gtest.h>

#include "SceneFixture.hpp"
#include "engine/Camera.hpp"
#include "engine/GameObject.hpp"
#include "engine/SpriteRenderer.hpp"
#include "scenes/TransitionController.hpp"

namespace {

using quorvex::TransitionController;

struct FadeOnLargeScreens : testing_support::SceneFixture {};

TEST_F(FadeOnLargeScreens, At3840x2160TheOverlaySpansThreeViewsAndDrawsBlack) {
    constexpr int width = 3840, height = 2160;
    // Wider than 3:4: the game lays out on 1620x2160 between black bars.
    constexpr int gameWidth = 1620;
    engine::Renderer::close();
    ASSERT_TRUE(engine::Renderer::openHeadless(width, height));
    engine::GameObject& eye = world.create("camera");
    eye.setLocalPosition({1.75f, -4, -10});
    auto& camera = eye.add<engine::Camera>();
    camera.background = {1, 1, 1, 1};  // white where the overlay does not reach
    camera.orthographicSize = 2160.0f / 1620.0f / 1.5f * 2.5f;  // the game's view on this shape

    engine::GameObject* made =
        engine::Templates::instantiate(TransitionController::TEMPLATE, {1.75f, -4, 0});
    ASSERT_TRUE(made);
    const engine::Sprite* overlay = made->get<engine::SpriteRenderer>()->sprite();
    ASSERT_TRUE(overlay);
    // Screen pixels per art pixel: 486 pixels per unit over 64.
    const float k = camera.pixelsPerUnit({gameWidth, height}) / 64;
    const engine::Vec3 scale = made->localScale();
    const float drawnWidth = overlay->region.w * k * scale.x;
    const float drawnHeight = overlay->region.h * k * scale.y;
    // Three views each way, as 640 by 960 gets from its 10 by 15 units.
    ASSERT_NEAR(drawnWidth, 3 * gameWidth, 1);
    ASSERT_NEAR(drawnHeight, 3 * height, 1);

    const auto coversTheView = [&] {
        engine::Renderer::draw();
        const engine::Image shot = engine::Renderer::readPixels();
        for (auto [x, y] : {std::pair{0, 0},
                            {width - 1, 0},
                            {0, height - 1},
                            {width - 1, height - 1},
                            {width / 2, height / 2}}) {
            const std::uint8_t* p = &shot.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            if (p[0] != 0 || p[1] != 0 || p[2] != 0) return false;
        }
        return true;
    };
    EXPECT_TRUE(coversTheView());
    // A fade that starts where the camera has gone covers it there.
    engine::Scenes::add("next", [] {});
    eye.setLocalPosition({5.25f, -12, -10});
    made->get<TransitionController>()->fadeIn("next");
    EXPECT_TRUE(coversTheView());
}

}  // namespace
