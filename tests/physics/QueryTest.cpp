// Overlap and ray queries.
#include "physics/PhysicsFixture.hpp"

namespace physics_test {
namespace {

using engine::Physics;

TEST_F(PhysicsTest, OverlapCircleFindsCollidersOnTheMask) {
    engine::GameObject& wall = box("wall", {0, 0}, {1, 1});
    wall.setLayer(8);
    auto& c = *wall.get<engine::BoxCollider>();
    // The wall's right face is at x 0.5. A circle of radius 0.25 reaches 0.45 from x 0.7 and
    // touches it, but only 0.55 from x 0.8.
    EXPECT_EQ(Physics::overlapCircle({0.7f, 0}, 0.25f, Physics::allLayers), &c);
    EXPECT_EQ(Physics::overlapCircle({0.8f, 0}, 0.25f, Physics::allLayers), nullptr);
    EXPECT_EQ(Physics::overlapCircle({0.7f, 0}, 0.25f, Physics::layerBit(8)), &c);
    EXPECT_EQ(Physics::overlapCircle({0.7f, 0}, 0.25f, ~Physics::layerBit(8)), nullptr);

    // The coin spans 0.25 to 0.75 on both axes, so its centre lies on the wall's top right corner
    // and a circle there meets both.
    engine::GameObject& coin = box("coin", {0.5f, 0.5f}, {0.5f, 0.5f});
    coin.get<engine::BoxCollider>()->setTrigger(true);
    std::vector<engine::Collider*> hits;
    EXPECT_EQ(Physics::overlapCircleAll({0.5f, 0.5f}, 0.1f, Physics::allLayers, hits), 2);
    EXPECT_EQ(Physics::overlapCircleAll({0.5f, 0.5f}, 0.1f, Physics::allLayers, hits, false), 1);
    // The list still held two hits from the call before, so a size of 1 shows that each call
    // replaces its contents.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], &c);
    // Around the coin's outer corner the wall is out of reach, leaving only the trigger. The last
    // argument decides whether triggers count, and they do by default.
    EXPECT_EQ(Physics::overlapCircle({0.75f, 0.75f}, 0.1f, Physics::allLayers, false), nullptr);
    EXPECT_NE(Physics::overlapCircle({0.75f, 0.75f}, 0.1f, Physics::allLayers), nullptr);
}

TEST_F(PhysicsTest, OverlapPointTestsInsideTheShape) {
    engine::GameObject& ball = object("ball", {3, 3});
    auto& circle = ball.add<engine::CircleCollider>(0.5f, Vec2{0.25f, 0});
    ball.setLayer(2);
    // The offset puts the centre at (3.25, 3). The first point is 0.45 away, inside the radius of
    // 0.5; the second is about 0.54 away, outside the circle though inside its bounding square.
    EXPECT_EQ(Physics::overlapPoint({3.7f, 3}, Physics::allLayers), &circle);
    EXPECT_EQ(Physics::overlapPoint({3.7f, 3.3f}, Physics::allLayers), nullptr);
    EXPECT_EQ(Physics::overlapPoint({3.7f, 3}, Physics::layerBit(1)), nullptr);
}

TEST_F(PhysicsTest, RaycastReportsTheNearestHit) {
    engine::GameObject& near = box("near", {2, 0}, {1, 1});
    near.setLayer(1);
    engine::GameObject& far = box("far", {4, 0}, {1, 1});
    far.setLayer(2);
    engine::GameObject& coin = box("coin", {1, 0}, {0.25f, 0.25f});
    coin.get<engine::BoxCollider>()->setTrigger(true);

    // The direction has length 5, yet the distance comes back as 1.5 world units, so its length
    // must not scale the result. Passing false lets the ray go through the coin.
    const engine::RaycastHit hit = Physics::raycast({0, 0}, {5, 0}, 10, Physics::allLayers, false);
    ASSERT_TRUE(hit.hit);
    EXPECT_EQ(hit.object, &near);
    EXPECT_EQ(hit.collider, near.get<engine::BoxCollider>());
    EXPECT_NEAR(hit.point.x, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 0, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-5f);
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);

    // With only layer 2 in the mask, the ray passes the nearer box and stops at the left face of
    // the far one, 4 - 0.5 = 3.5.
    const engine::RaycastHit behind = Physics::raycast({0, 0}, {1, 0}, 10, Physics::layerBit(2));
    ASSERT_TRUE(behind.hit);
    EXPECT_EQ(behind.object, &far);
    EXPECT_NEAR(behind.distance, 3.5f, 1e-4f);

    EXPECT_EQ(Physics::raycast({0, 0}, {1, 0}, 10, Physics::allLayers).object, &coin);
    // The near box starts at 1.5, just beyond the ray's length of 1.4.
    EXPECT_FALSE(Physics::raycast({0, 0}, {1, 0}, 1.4f, Physics::layerBit(1)).hit);
    EXPECT_FALSE(Physics::raycast({0, 0}, {0, 1}, 10, Physics::allLayers).hit);
    // A zero direction points nowhere and has to give no hit.
    EXPECT_FALSE(Physics::raycast({0, 0}, {0, 0}, 10, Physics::allLayers).hit);
    // Coming down onto the top face.
    const engine::RaycastHit top = Physics::raycast({4, 3}, {0, -1}, 5, Physics::allLayers);
    // From y 3 down to the top face at 0.5 is 2.5 units.
    EXPECT_EQ(top.object, &far);
    EXPECT_NEAR(top.normal.y, 1, 1e-5f);
    EXPECT_NEAR(top.distance, 2.5f, 1e-4f);
}

TEST_F(PhysicsTest, QueriesMissDeactivatedAndDisabledColliders) {
    engine::GameObject& room = object("room", {0, 0});
    engine::GameObject& tile = object("tile", {0, 0}, &room);
    auto& c = tile.add<engine::BoxCollider>(Vec2{1, 1});
    // Deactivating the parent alone is enough to take the child's collider out of the queries.
    room.setActive(false);
    EXPECT_EQ(Physics::overlapCircle({0, 0}, 0.1f, Physics::allLayers), nullptr);
    EXPECT_FALSE(Physics::raycast({-3, 0}, {1, 0}, 10, Physics::allLayers).hit);
    room.setActive(true);
    EXPECT_EQ(Physics::overlapCircle({0, 0}, 0.1f, Physics::allLayers), &c);
    c.setEnabled(false);
    EXPECT_FALSE(Physics::raycast({-3, 0}, {1, 0}, 10, Physics::allLayers).hit);
    // Enabling it while its object is away changes nothing until it comes back.
    room.setActive(false);
    // A collider is found only while it is enabled and its object is active. The setting is
    // remembered, but no body appears until the room returns.
    c.setEnabled(true);
    EXPECT_EQ(Physics::bodyCount(), 0);
    room.setActive(true);
    EXPECT_TRUE(Physics::raycast({-3, 0}, {1, 0}, 10, Physics::allLayers).hit);
}

}  // namespace
}  // namespace physics_test
