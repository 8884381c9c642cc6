// The engine's own test scene run through the real loop, headless: a few
// sprites and a physics box that falls onto a floor, with a screenshot.
#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.hpp"
#include "TestSupport.hpp"
#include "engine/App.hpp"
#include "engine/BoxCollider.hpp"
#include "engine/Camera.hpp"
#include "engine/ImageFile.hpp"
#include "engine/Resources.hpp"
#include "engine/Rigidbody.hpp"
#include "engine/Scenes.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/World.hpp"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;
using engine::GameObject;

constexpr float tile = 0.25f;  // a 16-pixel sprite is a quarter unit

GameObject& sprite(const char* name, engine::Vec3 at) {
    GameObject& o = engine::World::instance().create(name);
    o.setLocalPosition(at);
    o.add<engine::SpriteRenderer>(engine::Resources::sprite(name));
    return o;
}

void buildTestScene() {
    GameObject& cam = engine::World::instance().create("camera");
    cam.setLocalPosition({0, 0, -10});
    cam.add<engine::Camera>();
    // A floor of white tiles whose top is at y = -1.
    for (int i = -4; i < 4; ++i) {
        GameObject& t = sprite("white", {i * tile, -1, 0});
        t.add<engine::BoxCollider>(engine::Vec2{tile, tile}, engine::Vec2{tile / 2, -tile / 2});
    }
    sprite("green", {-1, 1.5f, 0});
    // The box: pivot top-left, body centred on its sprite.
    GameObject& box = sprite("red", {0, 1, 0});
    box.add<engine::Rigidbody>();
    box.add<engine::BoxCollider>(engine::Vec2{tile, tile}, engine::Vec2{tile / 2, -tile / 2});
}

TEST(TestSceneTest, TheFallingBoxRestsOnTheFloorInTheScreenshot) {
    const TempDir temp("quorvex-test-scene");
    const fs::path root = temp.path();
    writeTestAtlas(root);
    engine::Scenes::add("engine_test", buildTestScene);
    engine::AppOptions options;
    options.headless = true;
    options.seed = 1;
    options.frames = 120;
    options.assetDir = root;
    options.dataDir = root / "data";
    // Kept in the build tree so a person can look at it.
    // The game makes no folders for its outputs, so the test makes its own.
    const fs::path shotFile =
        fs::path(QUORVEX_BINARY_DIR) / "test-output" / "engine_test_scene.png";
    fs::create_directories(shotFile.parent_path());
    options.screenshots.push_back({shotFile, 119});
    GameObject* box = nullptr;
    {
        engine::App app(options);
        ASSERT_TRUE(app.start("engine_test"));
        app.run();
        for (GameObject* o : engine::World::instance().roots()) {
            if (o->name() == "red") box = o;
        }
        ASSERT_NE(box, nullptr);
        // Resting on the floor: its top-left pivot is one tile above y = -1.
        EXPECT_NEAR(box->position().y, -1 + tile, 0.02);
        EXPECT_NEAR(box->position().x, 0, 1e-4);
    }
    const auto shot = engine::ImageFile::loadPng(shotFile);
    ASSERT_TRUE(shot);
    // 192 px per unit, y = 0 at row 480: the box covers rows 624..672, the floor 672..720.
    EXPECT_EQ(pixel(*shot, 340, 650), red);
    EXPECT_EQ(pixel(*shot, 340, 690), white);
    EXPECT_EQ(pixel(*shot, 128, 192), green);           // world (-1, 1.5)
    EXPECT_EQ(pixel(*shot, 340, 300), (Rgb{0, 0, 0}));  // where the box started: empty now
}

}  // namespace
