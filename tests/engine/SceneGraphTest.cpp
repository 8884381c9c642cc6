/*
 * Exercises the object tree and the per-frame work built on it, through the one shared World.
 * Objects get local values and a parent, from which world position, rotation, scale and activity
 * follow. Components on active objects receive the hooks that the world's update calls pass on.
 * Destruction and ordinary scene loads wait for an explicit end-of-frame call, so the tests check
 * the state both before and after it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/App.hpp"
#include "engine/GameObject.hpp"
#include "engine/Scenes.hpp"
#include "engine/Templates.hpp"
#include "engine/World.hpp"

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::World;

// World, scenes and templates are global, so the engine is reset on both sides of each test and
// nothing leaks into the next one.
struct SceneGraphTest : ::testing::Test {
    World& world = World::instance();
    void SetUp() override { engine::App::resetForTests(); }
    void TearDown() override { engine::App::resetForTests(); }
};

// Records the hooks it receives into a shared journal.
struct Probe : engine::Component {
    // Not owned: the journal is a local of the test and must outlive every hook call.
    std::vector<std::string>* journal;
    std::string tag;
    Probe(std::vector<std::string>* j, std::string t) : journal(j), tag(std::move(t)) {}
    void onCreate() override { journal->push_back(tag + ".create"); }
    void fixedUpdate() override { journal->push_back(tag + ".fixed"); }
    void update() override { journal->push_back(tag + ".update"); }
};

TEST_F(SceneGraphTest, WorldValuesFollowTheChainOfParents) {
    struct Case {
        const char* what;
        Vec3 parentPos;
        float parentRot;
        Vec3 parentScale;
        Vec3 childPos;
        float childRot;
        float wantX, wantY, wantZ, wantRot, wantScaleX;
    };
    // A child's offset is scaled, then turned, then added to the parent's position. In the
    // rotation case (1, 0) turned by 90 degrees becomes (0, 1), and the angles add to 100. In the
    // mirror case x is 1 + (-1 * 0.25) = 0.75. A mirrored parent also reverses the sense of the
    // child's turn, so 30 reads as -30.
    const Case cases[] = {
        {"translation adds", {1, 2, 3}, 0, {1, 1, 1}, {0.5f, -1, 1}, 0, 1.5f, 1, 4, 0, 1},
        {"rotation turns the child's offset",
         {0, 0, 0},
         90,
         {1, 1, 1},
         {1, 0, 0},
         10,
         0,
         1,
         0,
         100,
         1},
        {"scale stretches the offset", {0, 0, 0}, 0, {2, 3, 1}, {1, 1, 0}, 0, 2, 3, 0, 0, 2},
        {"negative x mirrors position and scale",
         {1, 0, 0},
         0,
         {-1, 1, 1},
         {0.25f, 0.5f, 0},
         0,
         0.75f,
         0.5f,
         0,
         0,
         -1},
        {"mirror inverts a child's turn",
         {0, 0, 0},
         0,
         {-1, 1, 1},
         {0, 0, 0},
         30,
         0,
         0,
         0,
         -30,
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& parent = world.create("parent");
        parent.setLocalPosition(c.parentPos);
        parent.setLocalRotation(c.parentRot);
        parent.setLocalScale(c.parentScale);
        GameObject& child = world.create("child", &parent);
        child.setLocalPosition(c.childPos);
        child.setLocalRotation(c.childRot);
        const Vec3 p = child.position();
        EXPECT_NEAR(p.x, c.wantX, 1e-5);
        EXPECT_NEAR(p.y, c.wantY, 1e-5);
        EXPECT_NEAR(p.z, c.wantZ, 1e-5);
        EXPECT_NEAR(child.rotation(), c.wantRot, 1e-3);
        EXPECT_NEAR(child.lossyScale().x, c.wantScaleX, 1e-5);
        world.clear();
    }
}

TEST_F(SceneGraphTest, SetPositionLandsAtTheWorldPointUnderARotatedMirroredParent) {
    GameObject& grand = world.create("grand");
    grand.setLocalPosition({3, -2, 1});
    grand.setLocalRotation(-90);
    GameObject& parent = world.create("parent", &grand);
    parent.setLocalScale({-1, 2, 1});
    parent.setLocalPosition({0.5f, 0.25f, 0});
    GameObject& child = world.create("child", &parent);
    // Setting a world position has to undo the whole chain. The parent sits at (3.25, -2.5, 1), so
    // the offset is (-2, 7, -3). Turning it back by 90 degrees gives (-7, -2, -3), and dividing by
    // the scale (-1, 2, 1) gives the local position (7, -1, -3).
    child.setPosition({1.25f, 4.5f, -2});
    const Vec3 p = child.position();
    EXPECT_NEAR(p.x, 1.25f, 1e-5);
    EXPECT_NEAR(p.y, 4.5f, 1e-5);
    EXPECT_NEAR(p.z, -2, 1e-5);
}

// World values are kept between reads; each change anywhere up the chain, and
// a new parent, must still reach the objects below it.
TEST_F(SceneGraphTest, WorldValuesReadEarlierFollowEveryLaterChangeUpTheChain) {
    GameObject& grand = world.create("grand");
    GameObject& parent = world.create("parent", &grand);
    GameObject& child = world.create("child", &parent);
    child.setLocalPosition({1, 0, 0});
    const auto expectAt = [&](float x, float y, const char* what) {
        SCOPED_TRACE(what);
        EXPECT_NEAR(child.position().x, x, 1e-5);
        EXPECT_NEAR(child.position().y, y, 1e-5);
    };
    // This first read matters: it makes the world hold values that the changes below must then
    // outdate. Each later check does the same for the change after it.
    expectAt(1, 0, "at rest");
    grand.setLocalPosition({0, 2, 0});
    expectAt(1, 2, "grandparent moved");
    parent.setLocalRotation(90);
    // The offset (1, 0) turned by 90 degrees is (0, 1), on top of the grandparent's (0, 2).
    expectAt(0, 3, "parent turned");
    grand.setLocalScale({-1, 1, 1});
    expectAt(0, 3, "grandparent mirrored: the turned offset lies on the axis");
    parent.setLocalRotation(0);
    // The offset is (1, 0) again and the mirror makes it (-1, 0), so x is -1 while y stays at 2.
    expectAt(-1, 2, "parent turned back under the mirror");
    GameObject& other = world.create("other");
    other.setLocalPosition({5, 5, 0});
    // The local position (1, 0, 0) is kept, not the world one, so the child jumps to (5, 5) + (1,
    // 0).
    child.setParent(&other);
    expectAt(6, 5, "new parent");
    other.setPosition({0, 0, 0});
    expectAt(1, 0, "new parent placed by world position");
}

TEST_F(SceneGraphTest, HooksRunInCreationOrderOnlyForActiveObjects) {
    std::vector<std::string> journal;
    GameObject& room = world.create("room");
    GameObject& a = world.create("a", &room);
    GameObject& b = world.create("b");
    a.add<Probe>(&journal, "a");
    b.add<Probe>(&journal, "b");
    world.fixedUpdate();
    world.update();
    // Each call visits all components before it returns, so both fixed steps come before either
    // update.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.create", "b.create", "a.fixed", "b.fixed",
                                                 "a.update", "b.update"}));
    journal.clear();
    // Switching off the room silences the object inside it, but leaves that object's own flag on.
    // This is what lets it return with the room.
    room.setActive(false);
    EXPECT_FALSE(a.activeInHierarchy());
    EXPECT_TRUE(a.activeSelf());
    world.fixedUpdate();
    EXPECT_EQ(journal, (std::vector<std::string>{"b.fixed"}));
    journal.clear();
    // Coming back keeps the creation order even though it re-joins last.
    room.setActive(true);
    world.fixedUpdate();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.fixed", "b.fixed"}));
}

TEST_F(SceneGraphTest, ChildOfInactiveParentStaysInactiveUntilBothAreOn) {
    GameObject& parent = world.create("parent");
    GameObject& child = world.create("child", &parent);
    child.setActive(false);
    parent.setActive(false);
    // The parent's return must not override the child's own flag, which is still off.
    parent.setActive(true);
    EXPECT_FALSE(child.activeInHierarchy());
    child.setActive(true);
    EXPECT_TRUE(child.activeInHierarchy());
    GameObject& other = world.create("other");
    other.setActive(false);
    // A new parent counts at once: the child's own flag is on, but it now hangs under an inactive
    // object.
    child.setParent(&other);
    EXPECT_FALSE(child.activeInHierarchy());
}

TEST_F(SceneGraphTest, DeactivatedSubtreesLeaveTheActiveSet) {
    std::vector<std::string> journal;
    GameObject& room = world.create("room");
    for (int i = 0; i < 1000; ++i) world.create("tile", &room).add<Probe>(&journal, "t");
    GameObject& live = world.create("live");
    live.add<Probe>(&journal, "live");
    EXPECT_EQ(world.activeComponentCount(), 1001u);
    room.setActive(false);
    // The 1000 tiles leave the count with their room, so a hidden room costs no hook calls.
    EXPECT_EQ(world.activeComponentCount(), 1u);
    journal.clear();
    world.fixedUpdate();
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(SceneGraphTest, DestroyIsDeferredAndReferencesEmptyAfterwards) {
    std::vector<std::string> journal;
    GameObject& parent = world.create("parent");
    GameObject& child = world.create("child", &parent);
    Probe& probe = child.add<Probe>(&journal, "c");
    engine::Ref<GameObject> parentRef(&parent);
    engine::Ref<Probe> probeRef(&probe);
    // Only the parent is named, but the mark reaches the child too, as the check through the
    // probe's reference shows. Both stay usable until flushDestroyed.
    world.destroy(parent);
    EXPECT_TRUE(parentRef);
    EXPECT_TRUE(probeRef->gameObject().isDestroyed());
    world.fixedUpdate();  // still works until the end of the frame
    EXPECT_EQ(journal.back(), "c.fixed");
    world.flushDestroyed();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(world.objectCount(), 0u);
    // A new object in the freed slot is not the old one.
    GameObject& again = world.create("again");
    EXPECT_FALSE(parentRef);
    EXPECT_TRUE(engine::Ref<GameObject>(&again));
}

TEST_F(SceneGraphTest, TemplatesInstantiateByNameAtAPosition) {
    engine::Templates::add("coin", [](GameObject& o) { o.setLabel("coin"); });
    GameObject* parent = &world.create("room");
    // The template's function sets only the label. Name, position and parent come from the call.
    // An unknown name gives null rather than an empty object.
    GameObject* coin = engine::Templates::instantiate("coin", {0.5f, -1, -2}, parent);
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->name(), "coin");
    EXPECT_EQ(coin->label(), "coin");
    EXPECT_EQ(coin->parent(), parent);
    EXPECT_EQ(coin->localPosition(), (Vec3{0.5f, -1, -2}));
    EXPECT_EQ(engine::Templates::instantiate("no such thing"), nullptr);
    EXPECT_EQ(engine::Templates::find("no such thing"), nullptr);
}

TEST_F(SceneGraphTest, SceneLoadsReplaceAllButSurvivors) {
    // Counts how often scene "a" is built: once by loadNow and once by the background load, so 2
    // at the end.
    int builds = 0;
    engine::Scenes::add("a", [&] {
        ++builds;
        world.create("from a");
    });
    engine::Scenes::add("b", [&] { world.create("from b"); });
    engine::Scenes::loadNow("a");
    // The builder has just made this object, so it is the last root. It has no survival flag and
    // must go with the scene.
    engine::Ref<GameObject> transient(world.roots().back());
    GameObject& keeper = world.create("keeper");
    keeper.setSurvivesSceneLoad(true);
    engine::Ref<GameObject> kept(&keeper);

    engine::Scenes::load("b");
    EXPECT_EQ(engine::Scenes::current(), "a");  // not before the end of the frame
    engine::Scenes::endOfFrame();
    EXPECT_EQ(engine::Scenes::current(), "b");
    EXPECT_FALSE(transient);
    EXPECT_TRUE(kept);

    engine::Scenes::loadInBackground("a");
    int frames = 0;
    // A background load needs more than one end of frame, and stays marked as loading until the
    // scene changes. The limit of 10 keeps a load that never ends from hanging the test.
    while (engine::Scenes::current() != "a" && frames < 10) {
        EXPECT_TRUE(engine::Scenes::isLoading());
        engine::Scenes::endOfFrame();
        ++frames;
    }
    EXPECT_GT(frames, 1);
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(engine::Scenes::isLoading());
    EXPECT_TRUE(kept);
}

}  // namespace
