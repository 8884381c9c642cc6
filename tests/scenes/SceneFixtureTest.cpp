// Scene tests step their scenes as the program's loop does, physics included.
#include <gtest/gtest.h>

#include "engine/BoxCollider.hpp"
#include "engine/Rigidbody.hpp"
#include "scenes/SceneFixture.hpp"

namespace {

struct Landing : engine::Component {
    int contacts = 0;
    void onCollisionEnter(const engine::Contact&) override { ++contacts; }
};

using SceneFrames = testing_support::SceneFixture;

TEST_F(SceneFrames, ABoxDropsOntoTheFloorAndFeelsIt) {
    engine::GameObject& floor = world.create("floor");
    floor.setPosition({0, -1, 0});
    floor.add<engine::BoxCollider>(engine::Vec2{2, 0.25f});  // top at y = -0.875
    engine::GameObject& box = world.create("box");
    box.add<engine::Rigidbody>();
    box.add<engine::BoxCollider>(engine::Vec2{0.25f, 0.25f});
    const Landing& landing = box.add<Landing>();
    frames(60);
    // Resting on the floor: its centre half its height above the floor's top.
    EXPECT_NEAR(box.position().y, -0.75f, 0.02f);
    EXPECT_EQ(landing.contacts, 1);
}

}  // namespace
