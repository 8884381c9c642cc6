/*
 * Checks how a picture is chosen from a list of frames by index, and how it reaches an object's
 * display. An index outside the list yields null from the lookup, and showing it leaves the
 * current picture alone.
 */
#include <gtest/gtest.h>

#include <cstddef>

#include "engine/SpriteRenderer.hpp"
#include "engine/World.hpp"

namespace {

using engine::Sprite;
using engine::SpriteRenderer;
using engine::World;

struct SpriteFrames : ::testing::Test {
    World& world = World::instance();
    // The sprites are all empty and are told apart by address only. The list and the displays
    // point at them, so they live in the fixture.
    const Sprite rest{}, a{}, b{}, c{};
    const engine::FrameList three{&a, &b, &c};
    void SetUp() override { world.clear(); }
    void TearDown() override { world.clear(); }
};

TEST_F(SpriteFrames, AFrameOutsideTheListIsNoneAndShowingItKeepsThePicture) {
    struct Case {
        // Signed, so that -1 can be passed as it is.
        std::ptrdiff_t index;
        const Sprite* frame;  // frameAt's answer
        const Sprite* shown;  // the display's picture after showFrame
    };
    const Case cases[] = {
        {0, &a, &a}, {2, &c, &c}, {-1, nullptr, &rest}, {3, nullptr, &rest}, {1000, nullptr, &rest},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.index);
        EXPECT_EQ(engine::frameAt(three, k.index), k.frame);
        // A new display for each case starts on the rest picture, so a kept picture cannot be
        // confused with an earlier case's frame.
        auto& display = world.create("display").add<SpriteRenderer>(&rest);
        display.showFrame(three, k.index);
        EXPECT_EQ(display.sprite(), k.shown);
    }
    EXPECT_EQ(engine::frameAt({}, 0), nullptr);
}

TEST_F(SpriteFrames, TheFirstFrameIsNoneForAnEmptyList) {
    EXPECT_EQ(engine::firstFrame(three), &a);
    EXPECT_EQ(engine::firstFrame({}), nullptr);
}

TEST_F(SpriteFrames, AnObjectWithoutADisplayOrNoObjectIsLeftAlone) {
    engine::GameObject& bare = world.create("bare");
    engine::showFrame(&bare, three, 0);
    engine::showFrame(nullptr, three, 0);
    engine::GameObject& shown = world.create("shown");
    auto& display = shown.add<SpriteRenderer>(&rest);
    engine::showFrame(&shown, three, 1);
    EXPECT_EQ(display.sprite(), &b);
    // Showing a frame must not add a display to an object that has none.
    EXPECT_EQ(bare.get<SpriteRenderer>(), nullptr);
}

}  // namespace
