/*
 * Checks where UIElementPositioning puts an element, comparing its local position with values
 * worked out from the size of the camera's view. Each test adds the component to a fresh child of
 * the camera object and reads the position straight back, without running a frame. Margins are
 * divided by 64 to become units and count inwards from the view's edges.
 */
#include <gtest/gtest.h>

#include "engine/Camera.hpp"
#include "engine/Renderer.hpp"
#include "ui/UIElementPositioning.hpp"
#include "ui/UiFixture.hpp"

namespace {

using quorvex::UIElementPositioning;
using Margins = quorvex::ALIGNMENT;

struct UIElementPositioningTest : testing_support::UiFixture {
    // Opens a screen of that size with the game's view for it: 10/3 units
    // wide whatever the shape.
    void screen(int w, int h) {
        engine::Renderer::close();
        ASSERT_TRUE(engine::Renderer::openHeadless(w, h));
        // The float factor comes first, so h / w is no integer division: 1080 by 2340 gives about
        // 3.61.
        view->get<engine::Camera>()->orthographicSize = 2.5f * h / w / 1.5f;
    }
    // The position is set before the component is added, because an axis without a margin must
    // keep that coordinate.
    engine::Vec3 anchored(Margins normal, Margins tall, engine::Vec3 authored = {0.25f, 0.5f, 3}) {
        engine::GameObject& o = world.create("element", view);
        o.setLocalPosition(authored);
        o.add<UIElementPositioning>(normal, tall);
        return o.localPosition();
    }
};

TEST_F(UIElementPositioningTest, TallScreensUseTheirOwnMarginsWhenGiven) {
    const Margins normal{.top = 50};
    const Margins tall{.top = 10};
    struct Case {
        int w, h;
        float top;  // margin that must apply
    };
    // The ratio 2340 / 1080 is about 2.17 and takes the tall margins, while exactly 2 still takes
    // the normal ones.
    for (const Case c : {Case{1080, 2340, 10}, Case{1080, 2160, 50}, Case{640, 960, 50}}) {
        SCOPED_TRACE(c.h);
        screen(c.w, c.h);
        const float h = 2.5f * c.h / c.w / 1.5f;
        const engine::Vec3 p = anchored(normal, tall);
        EXPECT_FLOAT_EQ(p.y, h - c.top / 64);
        EXPECT_FLOAT_EQ(p.x, 0.25f) << "a free edge pair keeps its coordinate";
        EXPECT_FLOAT_EQ(p.z, 3);
    }
    screen(1080, 2340);
    EXPECT_FLOAT_EQ(anchored(normal, {}).y, 2.5f * 2340 / 1080 / 1.5f - 50.0f / 64)
        << "a tall screen without tall margins uses the normal ones";
}

TEST_F(UIElementPositioningTest, LeftWinsOverRightAndTopOverBottom) {
    // Reference screen: half-width 5/3, half-height 2.5.
    engine::Vec3 p = anchored({.left = 10, .right = 20, .top = 30, .bottom = 40}, {});
    EXPECT_FLOAT_EQ(p.x, 10.0f / 64 - 5.0f / 3);
    EXPECT_FLOAT_EQ(p.y, 2.5f - 30.0f / 64);
    // With left and top gone, the same right and bottom values take effect from the opposite
    // edges.
    p = anchored({.right = 20, .bottom = 40}, {});
    EXPECT_FLOAT_EQ(p.x, 5.0f / 3 - 20.0f / 64);
    EXPECT_FLOAT_EQ(p.y, 40.0f / 64 - 2.5f);
}

TEST_F(UIElementPositioningTest, ElementWithoutMarginsKeepsItsPlace) {
    EXPECT_EQ(anchored({}, {}), (engine::Vec3{0.25f, 0.5f, 3}));
    EXPECT_EQ(anchored({}, {.left = 0}), (engine::Vec3{0.25f, 0.5f, 3}))
        << "tall margins are ignored on an ordinary screen";
}

}  // namespace
