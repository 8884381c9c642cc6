// Regions without a see-through pixel are drawn without blending: the game's
// picture must stay what blending every sprite gives.
#include <gtest/gtest.h>

#include "GameFixture.hpp"
#include "engine/ImageFile.hpp"
#include "engine/Renderer.hpp"
#include "engine/SpriteRenderer.hpp"

namespace quorvex::test {

namespace {

// Just under full: still drawn at alpha 255, but through blending.
constexpr float blendedFullAlpha = 0.9999f;

void blendEverything(engine::GameObject& o) {
    for (const auto& c : o.components()) {
        auto* display = dynamic_cast<engine::SpriteRenderer*>(c.get());
        if (display && display->color().a >= 1) display->setAlpha(blendedFullAlpha);
    }
    for (engine::GameObject* child : o.children()) blendEverything(*child);
}

class OpaqueDrawingTest : public GameFixture {};

TEST_F(OpaqueDrawingTest, AGameFrameIsThePictureBlendingEverySpriteGives) {
    frames(120);  // the start room and its neighbours built, the character running
    engine::Renderer::draw();
    const engine::Image fast = engine::Renderer::readPixels();
    ASSERT_GT(engine::Renderer::drawnSprites(), 100u);
    for (engine::GameObject* root : engine::World::instance().roots()) blendEverything(*root);
    engine::Renderer::draw();
    const engine::Image blended = engine::Renderer::readPixels();
    ASSERT_EQ(fast.width, blended.width);
    ASSERT_EQ(fast.height, blended.height);
    std::size_t differing = 0;
    for (std::size_t i = 0; i < fast.rgba.size(); ++i) differing += fast.rgba[i] != blended.rgba[i];
    EXPECT_EQ(differing, 0u);
}

}  // namespace

}  // namespace quorvex::test
