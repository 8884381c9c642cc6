// Contact callbacks: enter, stay, trigger enter, layers, and what handlers may do.
#include <functional>

#include "physics/PhysicsFixture.hpp"

namespace physics_test {
namespace {

using engine::Physics;
using engine::Rigidbody;

// Runs an action from a contact hook.
struct OnContact : engine::Component {
    // Held as a replaceable member, so a test can swap the reaction partway through. Collisions
    // and triggers run the same action, which isn't told which hook called it.
    std::function<void(const engine::Contact&)> action;
    explicit OnContact(std::function<void(const engine::Contact&)> a) : action(std::move(a)) {}
    void onCollisionEnter(const engine::Contact& c) override { action(c); }
    void onTriggerEnter(const engine::Contact& c) override { action(c); }
};

// Follows one contact from first touch through resting to sleep, logged from both sides. The
// crate's bottom starts at y 1.0 and the ground's top is at 0.5, so it has half a unit to fall,
// about 19 steps.
TEST_F(PhysicsTest, LandingEntersOnceAndStaysEveryStep) {
    engine::GameObject& ground = box("ground", {0, 0}, {10, 1});
    ground.setLabel("deadly");
    auto& groundLog = ground.add<ContactLog>();
    engine::GameObject& crate = body("crate", {0, 1.5f}, {1, 1});
    crate.setLabel("crate");
    auto& log = crate.add<ContactLog>();

    int steps_ = 0;
    // Stops on the very step that delivers the first enter, which the stay counts below depend on.
    // The cap of 60 ends the loop if no contact ever comes, and the ASSERT then reports it.
    while (log.count("enter") == 0 && steps_ < 60) {
        steps(1);
        ++steps_;
    }
    ASSERT_EQ(log.count("enter"), 1);
    const auto& first = log.entries.front();
    EXPECT_EQ(first.other, &ground);
    EXPECT_EQ(first.otherCollider, ground.get<engine::BoxCollider>());
    EXPECT_EQ(first.label, "deadly");
    // From the other collider towards the receiver: the ground pushes up.
    EXPECT_NEAR(first.normal.x, 0, 1e-5f);
    EXPECT_NEAR(first.normal.y, 1, 1e-5f);
    ASSERT_EQ(groundLog.count("enter"), 1);
    EXPECT_EQ(groundLog.entries.front().label, "crate");
    // The same contact seen from the other side has its normal reversed: 1 for the crate, -1 for
    // the ground.
    EXPECT_NEAR(groundLog.entries.front().normal.y, -1, 1e-5f);

    // The landing step delivers a stay as well as the enter, so stays count every step of
    // touching: 1 at landing, 11 after ten more steps.
    const int staysAtLanding = log.count("stay");
    EXPECT_EQ(staysAtLanding, 1);  // the landing step itself
    steps(10);
    EXPECT_EQ(log.count("enter"), 1);
    EXPECT_EQ(log.count("stay"), staysAtLanding + 10);
    EXPECT_EQ(groundLog.count("stay"), staysAtLanding + 10);
    EXPECT_EQ(log.count("trigger"), 0);
    // Once the crate sleeps the pair goes quiet.
    steps(60);
    ASSERT_FALSE(crate.get<Rigidbody>()->isAwake());
    // Read only after the crate is known to sleep, about 70 steps after landing, so that not one
    // more stay may be added.
    const int stays = log.count("stay");
    steps(5);
    EXPECT_EQ(log.count("stay"), stays);
}

TEST_F(PhysicsTest, TriggerIsEnteredOnceAndPassedThrough) {
    engine::GameObject& coin = box("coin", {0, 0}, {1, 1});
    coin.setLabel("coin");
    coin.get<engine::BoxCollider>()->setTrigger(true);
    auto& coinLog = coin.add<ContactLog>();
    engine::GameObject& hero = body("hero", {0, 2}, {0.5f, 0.5f});
    auto& log = hero.add<ContactLog>();
    // One second of free fall is about 4.99 units, which takes the hero from y 2 to about -2.99,
    // well past the coin's lower edge at -0.5.
    steps(60);
    EXPECT_LT(hero.position().y, -1);  // fell straight through
    ASSERT_EQ(log.count("trigger"), 1);
    EXPECT_EQ(log.entries.front().label, "coin");
    EXPECT_EQ(log.entries.front().other, &coin);
    EXPECT_EQ(coinLog.count("trigger"), 1);
    EXPECT_EQ(log.count("enter") + log.count("stay"), 0);
}

TEST_F(PhysicsTest, LayerPairsThatDoNotCollideMakeNoContact) {
    Physics::setLayerCollision(3, 4, false);
    // Set as (3, 4) and asked as (4, 3): the rule holds in both directions, and a layer's contact
    // with itself is unaffected.
    EXPECT_FALSE(Physics::layersCollide(4, 3));
    EXPECT_TRUE(Physics::layersCollide(3, 3));
    engine::GameObject& ground = box("ground", {0, 0}, {10, 1});
    ground.setLayer(4);
    engine::GameObject& ghost = body("ghost", {0, 1.5f}, {1, 1});
    ghost.setLayer(3);
    auto& log = ghost.add<ContactLog>();
    // The crate stays on layer 0 as the control case. At x 3 it keeps clear of the ghost, so only
    // the ground can hold it up.
    engine::GameObject& crate = body("crate", {3, 1.5f}, {1, 1});
    steps(60);
    EXPECT_LT(ghost.position().y, -1);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_NEAR(crate.position().y, 1, 0.02f);

    // Turning a pair off applies to contacts that already touch...
    Physics::setLayerCollision(0, 4, false);
    // The crate has rested for about 40 steps by now and may be asleep, yet it must still drop.
    // Falling from y 1 for 30 steps covers about 1.27 units, which ends below 0.
    steps(30);
    EXPECT_LT(crate.position().y, 0);
    // ...and so does moving an object to another layer.
    Physics::setLayerCollision(0, 4, true);
    // Created after the pair is allowed again, exactly at resting height. Its later move to layer
    // 3 makes it fall because 3 and 4 are still kept apart.
    engine::GameObject& other = body("other", {-3, 1.0f}, {1, 1});
    steps(30);
    ASSERT_NEAR(other.position().y, 1, 0.02f);
    other.setLayer(3);
    steps(30);
    EXPECT_LT(other.position().y, 0);
}

TEST_F(PhysicsTest, DisabledColliderTouchesNothing) {
    engine::GameObject& ground = box("ground", {0, 0}, {10, 1});
    auto& floor = *ground.get<engine::BoxCollider>();
    floor.setEnabled(false);
    EXPECT_EQ(Physics::overlapPoint({0, 0}, Physics::allLayers), nullptr);
    engine::GameObject& crate = body("crate", {0, 1.5f}, {1, 1});
    auto& log = crate.add<ContactLog>();
    steps(20);
    // A crate held by the floor would rest at y 1.0. Twenty steps of free fall take it from 1.5 to
    // about 0.93, already inside the floor's space.
    EXPECT_LT(crate.position().y, 1.0f);
    EXPECT_TRUE(log.entries.empty());
    floor.setEnabled(true);
    // Probed at x 4, still on the floor but outside the crate's width, so only the floor can
    // answer.
    EXPECT_EQ(Physics::overlapPoint({4, 0}, Physics::allLayers), &floor);
    // Disabled on a body's own object, too.
    crate.setPosition({0, 5, 0});
    // A dynamic body keeps its velocity when moved, so the speed from the first fall is cleared to
    // start the second from rest.
    crate.get<Rigidbody>()->setVelocity({});
    crate.get<engine::BoxCollider>()->setEnabled(false);
    steps(90);
    EXPECT_LT(crate.position().y, -1);
    EXPECT_TRUE(log.entries.empty());
}

// The only collider sits on the child while the Rigidbody sits on the parent. One touch must
// therefore be reported once to each of the two objects.
TEST_F(PhysicsTest, ChildColliderReportsToItsObjectAndTheBodysObject) {
    box("ground", {0, 0}, {10, 1});
    engine::GameObject& hero = object("hero", {0, 2});
    hero.add<Rigidbody>();
    auto& heroLog = hero.add<ContactLog>();
    engine::GameObject& feet = object("feet", {0, 1.5f}, &hero);
    feet.add<engine::BoxCollider>(Vec2{0.5f, 0.5f});
    auto& feetLog = feet.add<ContactLog>();
    steps(60);
    EXPECT_EQ(heroLog.count("enter"), 1);
    EXPECT_EQ(feetLog.count("enter"), 1);
    // The ground's reference wasn't kept, so it is looked up by a point on it that is away from
    // the feet.
    EXPECT_EQ(feetLog.entries.front().otherCollider,
              engine::Physics::overlapPoint({4, 0}, Physics::allLayers));
}

TEST_F(PhysicsTest, HandlersMayDestroyTheirOwnObject) {
    engine::World& world = engine::World::instance();
    box("ground", {0, 0}, {10, 1});
    // Deferred destruction, as game code does it.
    engine::GameObject& a = body("a", {-2, 1.5f}, {1, 1});
    // destroy() only marks the object here; it is removed by the flush after the steps.
    a.add<OnContact>([&](const engine::Contact&) { world.destroy(a); });
    a.add<ContactLog>();
    // Even destroyed on the spot, the rest of the delivery must hold.
    engine::GameObject& b = body("b", {2, 1.5f}, {1, 1});
    // Copied before the steps because b's reference is no longer valid once its handler has
    // flushed. Only the id can be asked about afterwards.
    const engine::ObjectId bId = b.id();
    b.add<OnContact>([&](const engine::Contact&) {
        world.destroy(b);
        world.flushDestroyed();
    });
    // A second receiver on the same object, so the delivery concerns more than the component that
    // destroys it.
    b.add<ContactLog>();
    steps(60);
    world.flushDestroyed();
    // Only the ground's body is left.
    EXPECT_EQ(Physics::bodyCount(), 1);
    EXPECT_FALSE(world.alive(bId));
    EXPECT_EQ(Physics::overlapPoint({-2, 1}, Physics::allLayers), nullptr);
}

TEST_F(PhysicsTest, HandlersMayDeactivateWhatTheyTouch) {
    engine::GameObject& coin = box("coin", {0, 0}, {1, 1});
    coin.get<engine::BoxCollider>()->setTrigger(true);
    auto& coinLog = coin.add<ContactLog>();
    engine::GameObject& hero = body("hero", {0, 1.0f}, {0.5f, 0.5f});
    hero.get<Rigidbody>()->setGravityScale(0);
    hero.get<Rigidbody>()->setVelocity({0, -1});
    hero.add<OnContact>([](const engine::Contact& c) { c.other->setActive(false); });
    auto& heroLog = hero.add<ContactLog>();
    // The gap of 0.25 closes at one unit per second in 15 steps. After 30 steps the hero's centre
    // is at y 0.5, still overlapping the place where the coin was.
    steps(30);
    EXPECT_FALSE(coin.activeInHierarchy());
    EXPECT_EQ(Physics::bodyCount(), 1);
    EXPECT_EQ(heroLog.count("trigger"), 1);
    // Depending on the pair's order the coin heard of it first, or not at all.
    EXPECT_LE(coinLog.count("trigger"), 1);
    // Back while the hero is inside: a new entry.
    hero.get<Rigidbody>()->setVelocity({});
    // Without this swap the old action would deactivate the coin again as soon as it came back.
    hero.get<OnContact>()->action = [](const engine::Contact&) {};
    coin.setActive(true);
    steps(1);
    EXPECT_EQ(heroLog.count("trigger"), 2);
}

}  // namespace
}  // namespace physics_test
