#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempDir.hpp"
#include "TestSupport.hpp"
#include "engine/Camera.hpp"
#include "engine/ImageFile.hpp"
#include "engine/Renderer.hpp"
#include "engine/Resources.hpp"
#include "engine/Scenes.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/World.hpp"

namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::GameObject;
using engine::World;

using namespace testing_support;

constexpr Rgb backdrop{0, 0, 0};

// The engine's own test scene: four solid 16x16 sprites and a camera.
struct RendererTest : ::testing::Test {
    const TempDir temp{"quorvex-renderer"};
    const fs::path root = temp.path();
    World& world = World::instance();

    void SetUp() override {
        world.clear();
        writeTestAtlas(root);
        engine::Resources::setRoot(root);
        ASSERT_TRUE(engine::Renderer::openHeadless(640, 960));
    }
    void TearDown() override {
        world.clear();
        engine::Renderer::close();
    }

    GameObject& sprite(const char* name, engine::Vec3 at) {
        GameObject& o = world.create(name);
        o.setLocalPosition(at);
        o.add<engine::SpriteRenderer>(engine::Resources::sprite(name));
        return o;
    }
    void camera(engine::Vec3 at) {
        GameObject& cam = world.create("camera");
        cam.setLocalPosition(at);
        cam.add<engine::Camera>().background = {0, 0, 0, 1};
    }
};

TEST_F(RendererTest, SpritesLandWhereTheCameraMathSaysAndNearerDrawsInFront) {
    // 960 px show 5 units: 192 px per unit, 3 screen px per art px.
    camera({0, 0, -10});
    sprite("red", {0, 0, 0});             // pivot top-left at the centre: x 320..368, y 480..528
    sprite("green", {-1, 1, 0});          // pivot centre at (128, 288): x 104..152, y 264..312
    sprite("blue", {0.125f, 0, -1});      // nearer, overlaps red's right half from x 344
    sprite("white", {0.125f, -0.5f, 5});  // farther, under nothing
    GameObject& mirrored = sprite("white", {0, 0.5f, 0});
    mirrored.setLocalScale({-1, 1, 1});  // extends left of its pivot: x 272..320, y 384..432
    engine::Renderer::draw();
    const engine::Image im = engine::Renderer::readPixels();
    ASSERT_EQ(im.width, 640);
    EXPECT_EQ(pixel(im, 330, 490), red);
    EXPECT_EQ(pixel(im, 360, 490), blue);
    EXPECT_EQ(pixel(im, 128, 288), green);
    EXPECT_EQ(pixel(im, 101, 288), backdrop);
    EXPECT_EQ(pixel(im, 350, 590), white);
    EXPECT_EQ(pixel(im, 300, 400), white);
    EXPECT_EQ(pixel(im, 325, 400), backdrop);
    EXPECT_TRUE(engine::Renderer::writePng(root / "scene.png"));
    EXPECT_TRUE(fs::file_size(root / "scene.png") > 0);
}

TEST_F(RendererTest, TintSortingOrderAndCameraPosition) {
    camera({1, 0, -10});  // the view moves right: world x 1 is the screen centre
    GameObject& r = sprite("white", {1, 0, 5});
    r.get<engine::SpriteRenderer>()->setColor(Color{1, 0, 0, 1});
    GameObject& front = sprite("blue", {1, 0, 10});  // farther, but a higher sorting order wins
    front.get<engine::SpriteRenderer>()->setSortingOrder(1);
    GameObject& layered = sprite("green", {1, 0, 20});  // a higher layer beats any order
    layered.get<engine::SpriteRenderer>()->setSortingLayer(1);
    layered.get<engine::SpriteRenderer>()->setSortingOrder(-5);
    engine::Renderer::draw();
    EXPECT_EQ(pixel(engine::Renderer::readPixels(), 330, 490), green);
    layered.setActive(false);
    GameObject& hidden = sprite("green", {1.5f, 0, -5});
    hidden.get<engine::SpriteRenderer>()->setEnabled(false);
    engine::Renderer::draw();
    const engine::Image im = engine::Renderer::readPixels();
    EXPECT_EQ(pixel(im, 330, 490), blue);
    front.setActive(false);
    engine::Renderer::draw();
    const engine::Image im2 = engine::Renderer::readPixels();
    EXPECT_EQ(pixel(im2, 330, 490), red);
    EXPECT_EQ(pixel(im2, 416, 480), backdrop);
    EXPECT_EQ(engine::Renderer::drawnSprites(), 1u);
}

TEST_F(RendererTest, AScreenWiderThanThreeByFourShowsThatShapeCentredBetweenBlackBars) {
    engine::Renderer::close();
    ASSERT_TRUE(engine::Renderer::openHeadless(900, 600));
    EXPECT_EQ(engine::Renderer::screenSize(), (engine::Vec2{450, 600}))
        << "the game sees the part between the bars";
    camera({0, 0, -10});
    engine::Camera::main()->background = {0, 0, 1, 1};
    // 600 px show 5 units: 120 px per unit, 30 px per sprite; the view starts at x 225.
    sprite("red", {0, 0, 0});          // x 450..480, y 300..330
    sprite("green", {-1.875f, 1, 0});  // centred on the view's left edge: x 210..240, y 165..195
    engine::Renderer::draw();
    const engine::Image im = engine::Renderer::readPixels();
    ASSERT_EQ(im.width, 900) << "a picture shows the bars too";
    EXPECT_EQ(pixel(im, 460, 310), red);
    EXPECT_EQ(pixel(im, 230, 180), green);
    EXPECT_EQ(pixel(im, 220, 180), backdrop) << "nothing is drawn over a bar";
    EXPECT_EQ(pixel(im, 300, 500), blue);
    EXPECT_EQ(pixel(im, 674, 500), blue);
    EXPECT_EQ(pixel(im, 675, 500), backdrop);
    EXPECT_EQ(pixel(im, 100, 500), backdrop);
    // A point of the window, y down, is a point of the view, y up.
    EXPECT_EQ(engine::Renderer::windowToScreen({460, 310}), (engine::Vec2{235, 290}));
}

}  // namespace

// An atlas held by the GL driver costs its whole picture in memory (a
// software driver's copy): once a scene has gone by without drawing from it,
// the next load lets it go, and a later draw reads it again.
TEST_F(RendererTest, ASceneLoadLetsGoOfTheAtlasNothingDrewSinceTheLoadBefore) {
    engine::Scenes::add("sprites", [this] {
        camera({0, 0, -10});
        sprite("red", {0, 0, 0});
    });
    engine::Scenes::add("empty", [this] { camera({0, 0, -10}); });
    engine::Scenes::loadNow("sprites");
    engine::Renderer::draw();
    EXPECT_EQ(engine::Renderer::heldTextures(), 1u);
    engine::Scenes::loadNow("empty");  // the atlas was drawn in the scene that ended
    engine::Renderer::draw();
    EXPECT_EQ(engine::Renderer::heldTextures(), 1u);
    engine::Scenes::loadNow("empty");
    EXPECT_EQ(engine::Renderer::heldTextures(), 0u);
    engine::Scenes::loadNow("sprites");
    engine::Renderer::draw();
    EXPECT_EQ(engine::Renderer::heldTextures(), 1u);
    EXPECT_EQ(pixel(engine::Renderer::readPixels(), 330, 490), red);
    engine::Scenes::reset();
}
