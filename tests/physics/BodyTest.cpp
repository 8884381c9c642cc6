// Bodies: gravity, velocity, sleep, following their objects, riding platforms.
#include <cmath>

#include "physics/PhysicsFixture.hpp"

namespace physics_test {
namespace {

using engine::Physics;
using engine::Rigidbody;

// Box2D integrates velocity first, then position (semi-implicit Euler), so
// after n steps a body has fallen g dt^2 n(n+1)/2 = 0.5 g t^2 (1 + 1/n).
float fallAfter(int n, float gravityScale) {
    return gravityScale * 9.81f * dt * dt * static_cast<float>(n * (n + 1)) / 2.0f;
}

TEST_F(PhysicsTest, FallsUnderGravityTimesItsScale) {
    constexpr int n = 60;
    for (float scale : {1.0f, 0.5f, 2.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        engine::GameObject& o = body("box", {0, 100}, {1, 1});
        o.get<Rigidbody>()->setGravityScale(scale);
        steps(n);
        EXPECT_NEAR(100 - o.position().y, fallAfter(n, scale), 1e-3f);
        EXPECT_NEAR(o.get<Rigidbody>()->velocity().y, -9.81f * scale * n * dt, 1e-3f);
        // Within Box2D's integrator of the continuous law.
        const float t = n * dt;
        EXPECT_NEAR(100 - o.position().y, 0.5f * 9.81f * scale * t * t,
                    0.5f * 9.81f * scale * t * t / n + 1e-3f);
        clear();
    }
}

TEST_F(PhysicsTest, GravityIsReadAtEachStep) {
    engine::GameObject& o = body("box", {0, 0}, {1, 1});
    Physics::gravity = {3, 0};
    steps(10);
    EXPECT_NEAR(o.position().x, 3 * dt * dt * 55, 1e-4f);
    EXPECT_NEAR(o.position().y, 0, 1e-6f);
}

TEST_F(PhysicsTest, KeepsTheVelocityItWasGiven) {
    engine::GameObject& o = body("box", {1, 2}, {1, 1});
    Rigidbody& rb = *o.get<Rigidbody>();
    rb.setGravityScale(0);
    rb.setVelocity({2, -1});
    steps(30);
    EXPECT_NEAR(o.position().x, 1 + 2 * 30 * dt, 1e-4f);
    EXPECT_NEAR(o.position().y, 2 - 30 * dt, 1e-4f);
    EXPECT_NEAR(rb.velocity().x, 2, 1e-6f);
}

TEST_F(PhysicsTest, ARestingBodySleepsAndWakes) {
    box("ground", {0, 0}, {10, 1});
    engine::GameObject& o = body("box", {0, 1.1f}, {1, 1});
    Rigidbody& rb = *o.get<Rigidbody>();
    steps(10);
    EXPECT_TRUE(rb.isAwake());
    steps(90);  // Box2D lets a body sleep after half a second at rest
    EXPECT_FALSE(rb.isAwake());
    EXPECT_NEAR(o.position().y, 1.0f, 0.02f);

    rb.wakeUp();
    EXPECT_TRUE(rb.isAwake());
    steps(90);
    ASSERT_FALSE(rb.isAwake());

    // Something landing on it wakes it up.
    body("falling", {0, 3}, {1, 1});
    steps(30);
    EXPECT_TRUE(rb.isAwake());

    // Moved by code, it wakes and falls from where it was put.
    steps(90);
    ASSERT_FALSE(rb.isAwake());
    o.setPosition({-3, 3, 0});
    steps(1);
    EXPECT_TRUE(rb.isAwake());
    EXPECT_LT(o.position().y, 3);

    // Put to sleep by code, it stops at once.
    rb.setVelocity({0, 5});
    rb.sleep();
    EXPECT_FALSE(rb.isAwake());
    EXPECT_EQ(rb.velocity().y, 0);
    // Setting a velocity wakes it.
    rb.setVelocity({1, 0});
    EXPECT_TRUE(rb.isAwake());
}

TEST_F(PhysicsTest, WritesItsPositionIntoTheParentsSpace) {
    engine::GameObject& parent = object("room", {10, 5});
    parent.setLocalScale({2, 2, 1});
    engine::GameObject& o = object("box", {10, 5}, &parent);
    o.setLocalPosition({0, 0, 3});
    o.add<engine::BoxCollider>(Vec2{0.5f, 0.5f});
    o.add<Rigidbody>();
    steps(20);
    const float fall = fallAfter(20, 1);
    EXPECT_NEAR(o.position().y, 5 - fall, 1e-3f);
    EXPECT_NEAR(o.localPosition().y, -fall / 2, 1e-3f);
    EXPECT_NEAR(o.localPosition().z, 3, 1e-6f);
    EXPECT_NEAR(o.position().x, 10, 1e-5f);
}

TEST_F(PhysicsTest, BodiesJumpToWhereCodePutsTheirObjects) {
    engine::GameObject& wall = box("wall", {0, 0}, {1, 1});
    engine::GameObject& o = body("box", {5, 5}, {1, 1});
    o.get<Rigidbody>()->setGravityScale(0);
    o.get<Rigidbody>()->setVelocity({1, 0});
    steps(1);
    wall.setPosition({20, 0, 0});
    o.setPosition({-5, 0, 0});
    steps(1);
    EXPECT_EQ(Physics::overlapPoint({0, 0}, Physics::allLayers), nullptr);
    EXPECT_NE(Physics::overlapPoint({20, 0}, Physics::allLayers), nullptr);
    // A dynamic body keeps its velocity across the jump.
    EXPECT_NEAR(o.position().x, -5 + dt, 1e-5f);
}

TEST_F(PhysicsTest, KinematicPlatformCarriesWhatStandsOnIt) {
    engine::GameObject& platform = body("platform", {0, 0}, {4, 0.5f}, Rigidbody::Type::Kinematic);
    engine::GameObject& crate = body("crate", {0, 0.5f}, {0.5f, 0.5f});
    const engine::PhysicsMaterial grippy{1.0f, 0.0f};
    platform.get<engine::BoxCollider>()->setMaterial(grippy);
    crate.get<engine::BoxCollider>()->setMaterial(grippy);
    steps(30);
    const Vec3 rest = crate.position();
    ASSERT_NEAR(rest.y, 0.5f, 0.02f);

    // Sideways and up at one unit per second, as a path-following tile moves.
    for (int i = 1; i <= 60; ++i) {
        platform.setPosition({i * dt, i * dt, 0});
        steps(1);
    }
    EXPECT_NEAR(platform.position().x, 1, 1e-5f);
    EXPECT_NEAR(crate.position().x - rest.x, 1, 0.1f);
    EXPECT_NEAR(crate.position().y - rest.y, 1, 0.02f);
    // The platform goes only where code puts it: its own velocity stays 0.
    EXPECT_EQ(platform.get<Rigidbody>()->velocity().x, 0);
    steps(10);
    EXPECT_NEAR(platform.position().x, 1, 1e-5f);
}

TEST_F(PhysicsTest, NewKinematicBodyJumpsToItsFirstPlace) {
    engine::GameObject& crate = body("crate", {0.75f, 0}, {0.5f, 0.5f});
    crate.get<Rigidbody>()->setGravityScale(0);
    // Made at the origin, against the crate, and placed far away before its
    // first step (as a room builder does): travelling there would fling the
    // crate at 600 units per second.
    engine::GameObject& tile = body("tile", {0, 0}, {1, 1}, Rigidbody::Type::Kinematic);
    tile.setPosition({10, 0, 0});
    steps(1);
    EXPECT_EQ(tile.position(), (Vec3{10, 0, 0}));
    EXPECT_NEAR(crate.position().x, 0.75f, 1e-4f);
    EXPECT_NEAR(crate.get<Rigidbody>()->velocity().x, 0, 1e-4f);
}

TEST_F(PhysicsTest, RigidbodyTakesCollidersOfItsObjectAndChildren) {
    // Collider first, Rigidbody after: the wall body is replaced by the Rigidbody's.
    engine::GameObject& o = box("hero", {0, 10}, {1, 1});
    EXPECT_EQ(o.get<engine::BoxCollider>()->attachedRigidbody(), nullptr);
    EXPECT_EQ(Physics::bodyCount(), 1);
    Rigidbody& rb = o.add<Rigidbody>();
    engine::GameObject& feet = object("feet", {0, 9}, &o);
    auto& feetCircle = feet.add<engine::CircleCollider>(0.25f);
    EXPECT_EQ(Physics::bodyCount(), 1);
    EXPECT_EQ(o.get<engine::BoxCollider>()->attachedRigidbody(), &rb);
    EXPECT_EQ(feetCircle.attachedRigidbody(), &rb);
    steps(10);
    // The child moves with the body (through the hierarchy) and its shape with it.
    EXPECT_NEAR(feet.position().y, 9 - fallAfter(10, 1), 1e-3f);
    EXPECT_EQ(Physics::overlapPoint(feet.position().xy(), Physics::allLayers), &feetCircle);
}

TEST_F(PhysicsTest, ScaleAndRotationShapeTheCollider) {
    // Offset to the right, mirrored: the shape lies to the left.
    engine::GameObject& o = object("mirrored", {0, 0});
    o.setLocalScale({-1, 1, 1});
    auto& c = o.add<engine::BoxCollider>(Vec2{0.5f, 0.5f}, Vec2{1, 0});
    EXPECT_EQ(Physics::overlapPoint({-1, 0}, Physics::allLayers), &c);
    EXPECT_EQ(Physics::overlapPoint({1, 0}, Physics::allLayers), nullptr);
    // Mirroring back at run time moves the shape at the next step.
    o.setLocalScale({1, 1, 1});
    steps(1);
    EXPECT_EQ(Physics::overlapPoint({1, 0}, Physics::allLayers), &c);
    EXPECT_EQ(Physics::overlapPoint({-1, 0}, Physics::allLayers), nullptr);

    // A long bar turned upright, scaled by two.
    engine::GameObject& bar = object("bar", {10, 0});
    bar.setLocalRotation(90);
    bar.setLocalScale({2, 2, 1});
    auto& barBox = bar.add<engine::BoxCollider>(Vec2{1, 0.1f});
    EXPECT_EQ(Physics::overlapPoint({10, 0.9f}, Physics::allLayers), &barBox);
    EXPECT_EQ(Physics::overlapPoint({10.5f, 0}, Physics::allLayers), nullptr);
    // A circle's radius takes the larger scale factor.
    engine::GameObject& ball = object("ball", {20, 0});
    ball.setLocalScale({1, 3, 1});
    ball.add<engine::CircleCollider>(0.5f);
    EXPECT_NE(Physics::overlapPoint({21.4f, 0}, Physics::allLayers), nullptr);
}

TEST_F(PhysicsTest, MirroringASymmetricShapeKeepsItsContacts) {
    box("ground", {0, 0}, {10, 1});
    engine::GameObject& hero = body("hero", {0, 1.0f}, {0.5f, 1});
    auto& log = hero.add<ContactLog>();
    steps(5);
    ASSERT_EQ(log.count("enter"), 1);
    for (int i = 0; i < 6; ++i) {
        const Vec3 s = hero.localScale();
        hero.setLocalScale({-s.x, s.y, s.z});
        steps(1);
    }
    EXPECT_EQ(log.count("enter"), 1);
}

TEST_F(PhysicsTest, DeactivatedObjectsLeaveTheSimulation) {
    engine::GameObject& o = body("box", {0, 0}, {1, 1});
    o.get<Rigidbody>()->setGravityScale(0);
    o.get<Rigidbody>()->setVelocity({1, 0});
    EXPECT_EQ(Physics::bodyCount(), 1);
    o.setActive(false);
    EXPECT_EQ(Physics::bodyCount(), 0);
    EXPECT_EQ(Physics::overlapPoint({0, 0}, Physics::allLayers), nullptr);
    steps(5);
    EXPECT_EQ(o.position().x, 0);
    o.setActive(true);
    EXPECT_EQ(Physics::bodyCount(), 1);
    EXPECT_EQ(Physics::overlapPoint({0, 0}, Physics::allLayers), o.get<engine::BoxCollider>());
    // Its settings came back with it.
    steps(1);
    EXPECT_NEAR(o.position().x, dt, 1e-6f);

    engine::World::instance().destroy(o);
    engine::World::instance().flushDestroyed();
    EXPECT_EQ(Physics::bodyCount(), 0);
}

TEST_F(PhysicsTest, ThousandsOfDeactivatedBodiesCostNothingPerStep) {
    box("ground", {0, -1}, {100, 1});
    body("active", {0, 0}, {1, 1});
    const int baseline = Physics::bodyCount();
    engine::GameObject& room = object("left behind", {0, 0});
    for (int i = 0; i < 10000; ++i) {
        engine::GameObject& o =
            object("tile", {static_cast<float>(i % 100), 5.0f + i / 100}, &room);
        o.add<engine::BoxCollider>(Vec2{0.25f, 0.25f});
        if (i % 2) o.add<Rigidbody>();
    }
    EXPECT_EQ(Physics::bodyCount(), baseline + 10000);
    room.setActive(false);
    // Box2D visits every body it holds in each step; these are not there.
    EXPECT_EQ(Physics::bodyCount(), baseline);
    steps(2);
    room.setActive(true);
    EXPECT_EQ(Physics::bodyCount(), baseline + 10000);
}

TEST_F(PhysicsTest, ResetRebuildsLiveBodiesWithDefaults) {
    engine::GameObject& o = body("box", {0, 0}, {1, 1});
    Physics::gravity = {0, 0};
    Physics::setLayerCollision(1, 2, false);
    Physics::reset();
    EXPECT_EQ(Physics::bodyCount(), 1);
    EXPECT_TRUE(Physics::layersCollide(1, 2));
    steps(10);
    EXPECT_NEAR(o.position().y, -fallAfter(10, 1), 1e-3f);
}

}  // namespace
}  // namespace physics_test
