// Pictures of the game scene for a person to look at (written under
// <build>/test-output), with the checks a picture allows.
#include <filesystem>

#include "GameFixture.hpp"
#include "engine/ImageFile.hpp"
#include "engine/Renderer.hpp"
#include "rooms/RoomData.hpp"

namespace quorvex::test {
namespace {

namespace fs = std::filesystem;

engine::Image shoot(const char* name) {
    engine::Renderer::draw();
    engine::Image image = engine::Renderer::readPixels();
    const fs::path dir = fs::path(QUORVEX_BINARY_DIR) / "test-output";
    fs::create_directories(dir);
    engine::ImageFile::writePng(dir / name, image);
    return image;
}

// Share of the pixels of rows [top, bottom) that show the scene's bare backdrop colour.
double emptyShare(const engine::Image& image, int top, int bottom) {
    int empty = 0, all = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p =
                &image.rgba[static_cast<std::size_t>((y * image.width + x) * 4)];
            // The camera's clear colour, 0.08 0.10 0.18.
            empty += p[0] == 20 && p[1] == 26 && p[2] == 46;
            ++all;
        }
    }
    return static_cast<double>(empty) / all;
}

TEST_F(GameFixture, ATheme2RoomMidBuildShowsItsUpperRowsOnly) {
    // Pick theme 2 for the start room's neighbour without a theme draw.
    GameController& c = controller();
    c.currentTheme = 2;
    run().score = 1;
    untilNeighboursLaunched();
    engine::GameObject* next = c.newRooms[GameController::RIGHT].get();
    ASSERT_EQ(next->get<Room>()->roomData->theme, 2);
    addCharacter({c.cameraTarget.x + 3.5f, c.cameraTarget.y, 0});
    c.moveToNewRoom(GameController::RIGHT);
    frames(32);  // camera on the new room, which has 16 of its 32 rows
    ASSERT_TRUE(c.cameraOnTarget);
    const engine::Image shot = shoot("game_theme2_mid_build.png");
    // The view shows rows 6 to 25: rows up to 16 are built, the rest is bare.
    EXPECT_LT(emptyShare(shot, 100, 400), 0.05);
    EXPECT_GT(emptyShare(shot, 600, 900), 0.9);
    frames(40);
    const engine::Image done = shoot("game_theme2_built.png");
    EXPECT_LT(emptyShare(done, 600, 900), 0.05);
}

TEST_F(GameFixture, AMirroredRoomAfterAContinue) {
    run().currentRoomData = &run().catalogue.sideBottomRooms.at(4);
    run().currentRoomIsFlipped = true;
    reloadScene();
    frames(11);  // faded in
    const engine::Image shot = shoot("game_mirrored_continue.png");
    EXPECT_LT(emptyShare(shot, 0, shot.height), 0.05);  // built at once, no gaps
}

}  // namespace
}  // namespace quorvex::test
