// The walls and backdrop of a room are drawn into pictures kept from frame to
// frame; the game's picture must stay what drawing every sprite gives.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "GameFixture.hpp"
#include "engine/Camera.hpp"
#include "engine/ImageFile.hpp"
#include "engine/Renderer.hpp"
#include "engine/SpriteRenderer.hpp"
#include "game/RunStart.hpp"

namespace quorvex::test {

namespace {

std::size_t differingBytes(const engine::Image& a, const engine::Image& b) {
    if (a.width != b.width || a.height != b.height) return a.rgba.size() + b.rgba.size();
    std::size_t n = 0;
    for (std::size_t i = 0; i < a.rgba.size(); ++i) n += a.rgba[i] != b.rgba[i];
    return n;
}

struct Drawn {
    engine::Image image;
    std::size_t sprites = 0, calls = 0;
};

Drawn drawFrame() {
    engine::Renderer::draw();
    return {engine::Renderer::readPixels(), engine::Renderer::drawnSprites(),
            engine::Renderer::drawCalls()};
}

// Every still display of the scene, in no particular order.
void collectStill(engine::GameObject& o, std::vector<engine::SpriteRenderer*>& out) {
    if (auto* d = o.get<engine::SpriteRenderer>(); d && d->still()) out.push_back(d);
    for (engine::GameObject* child : o.children()) collectStill(*child, out);
}

class StillLayerPicturesTest : public GameFixture {
protected:
    void SetUp() override { freshProgram(); }
    void TearDown() override {
        engine::Renderer::setStillLayerPictures(true);
        GameFixture::TearDown();
    }

    void startIn(const char* room) {
        std::string error;
        ASSERT_TRUE(RunStart::choose(std::optional<std::string>(room), 0, error)) << error;
        startApp();
    }

    // The same frame drawn sprite by sprite, then with the still layers'
    // pictures in every frame as they are made and shown: the same pixels,
    // and far fewer copies once the pictures stand.
    void expectSamePicturesBothWays(const char* shot) {
        engine::Renderer::setStillLayerPictures(false);
        const Drawn direct = drawFrame();
        ASSERT_GT(direct.sprites, 100u);
        engine::Renderer::setStillLayerPictures(true);
        Drawn shown;
        for (int frame = 0; frame < 5; ++frame) {
            shown = drawFrame();
            EXPECT_EQ(differingBytes(direct.image, shown.image), 0u) << "frame " << frame;
        }
        EXPECT_EQ(shown.sprites, direct.sprites);
        EXPECT_LT(shown.calls * 3, direct.calls) << "the still layers were not shown as pictures";
        EXPECT_GT(engine::Renderer::stillLayerBytes(), 0u);
        const auto dir = std::filesystem::path(QUORVEX_BINARY_DIR) / "test-output";
        std::filesystem::create_directories(dir);
        engine::ImageFile::writePng(dir / shot, shown.image);
    }
};

TEST_F(StillLayerPicturesTest, TheStartRoomInPlayIsTheSamePicture) {
    startApp();
    frames(120);  // the neighbours built, the character running
    expectSamePicturesBothWays("still_layers_start.png");
}

TEST_F(StillLayerPicturesTest, AScreenOfFractionalScaleIsTheSamePicture) {
    // 2.878 screen pixels an art pixel: sprites cut at the screen's edge
    // round onto a pixel their neighbour covers too.
    screenWidth = 614;
    screenHeight = 921;
    startApp();
    frames(120);
    expectSamePicturesBothWays("still_layers_614x921.png");
}

TEST_F(StillLayerPicturesTest, LayoutsPlainHardAndMirroredAreTheSamePicture) {
    for (const char* room : {"LB_rb_15_dressed:hard:mirror", "TL_lb_rb_1_dressed:mirror",
                             "90laser_hard_dressed:hard", "LT_rb_bonus_stage_dressed"}) {
        SCOPED_TRACE(room);
        freshProgram();
        startIn(room);
        frames(30);
        expectSamePicturesBothWays((std::string("still_layers_") + room + ".png").c_str());
    }
}

TEST_F(StillLayerPicturesTest, TwoRoomsOnScreenDuringARoomChangeAreTheSamePicture) {
    startApp();
    GameController& c = controller();
    untilNeighboursLaunched();
    frames(70);  // the neighbours finished building
    addCharacter({c.cameraTarget.x + 3.5f, c.cameraTarget.y, 0});
    c.moveToNewRoom(GameController::RIGHT);
    frames(6);  // the camera half way
    ASSERT_FALSE(c.cameraOnTarget);
    expectSamePicturesBothWays("still_layers_room_change.png");

    // The camera moves on: the picture of where it was is not shown.
    frames(1);
    const Drawn moved = drawFrame();
    engine::Renderer::setStillLayerPictures(false);
    EXPECT_EQ(differingBytes(drawFrame().image, moved.image), 0u);
}

TEST_F(StillLayerPicturesTest, AStillDisplayThatChangesIsNotLeftInThePicture) {
    startApp();
    frames(120);
    for (int frame = 0; frame < 5; ++frame) drawFrame();  // the pictures stand
    std::vector<engine::SpriteRenderer*> still;
    for (engine::GameObject* root : engine::World::instance().roots()) collectStill(*root, still);
    ASSERT_GT(still.size(), 10u);
    // Hidden, moved and tinted: a piece broken off, one shifted, one lit.
    std::size_t changed = 0;
    for (std::size_t i = 0; i < still.size(); i += 7, ++changed) {
        if (changed % 3 == 0) still[i]->setEnabled(false);
        if (changed % 3 == 1)
            still[i]->gameObject().setLocalPosition(still[i]->gameObject().localPosition() +
                                                    engine::Vec3{0.1f, 0, 0});
        if (changed % 3 == 2) still[i]->setColor({1, 0.5f, 0.5f, 1});
    }
    const Drawn after = drawFrame();
    engine::Renderer::setStillLayerPictures(false);
    const Drawn direct = drawFrame();
    EXPECT_EQ(differingBytes(direct.image, after.image), 0u);
}

TEST_F(StillLayerPicturesTest, PicturesGoWithTheLayersTheyShow) {
    startApp();
    frames(120);
    drawFrame();
    drawFrame();
    ASSERT_GT(engine::Renderer::stillLayerBytes(), 0u);
    // The camera far from every room: nothing still on screen, nothing kept.
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    camera->gameObject().setPosition({1000, 1000, -10});
    drawFrame();
    EXPECT_EQ(engine::Renderer::stillLayerBytes(), 0u);
}

// Graphics hardware draws the pictures upside down and rounds a pixel on a
// sprite's edge its own way: the window must still show the same pixels. At
// an odd height the view's middle row lies on the edges of cells. Needs a
// display (DISPLAY=:N); skipped without one.
TEST(StillLayerPicturesInAWindow, PlayAtAnOddHeightIsTheSamePicture) {
    GameFixture::freshProgram();
    const testing_support::TempDir temp{"quorvex-window-pictures"};
    engine::AppOptions options;
    options.width = 614;
    options.height = 921;
    options.seed = 3;
    options.assetDir = QUORVEX_ASSET_DIR;
    options.dataDir = temp.path();
    engine::Log::setEcho(false);
    auto app = std::make_unique<engine::App>(options);
    if (!app->start("game")) {
        app.reset();
        engine::App::resetForTests();
        GTEST_SKIP() << "no display to open a window on";
    }
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        for (int i = 0; i < 40; ++i) app->runFrame();
        engine::Renderer::setStillLayerPictures(false);
        const Drawn direct = drawFrame();
        engine::Renderer::setStillLayerPictures(true);
        Drawn shown;
        for (int frame = 0; frame < 5; ++frame) {
            shown = drawFrame();
            EXPECT_EQ(differingBytes(direct.image, shown.image), 0u) << "frame " << frame;
        }
        EXPECT_LT(shown.calls * 3, direct.calls);
    }
    app.reset();
    engine::App::resetForTests();
}

}  // namespace

}  // namespace quorvex::test
