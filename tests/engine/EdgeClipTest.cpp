// A sprite across the screen's corner shows the same art pixels in the same
// places as if the screen went on, mirrored or not: the renderer hands SDL
// only the part on the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempDir.hpp"
#include "TestSupport.hpp"
#include "engine/Camera.hpp"
#include "engine/Renderer.hpp"
#include "engine/Resources.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/World.hpp"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

constexpr Rgb palette[] = {red, green, blue, white};

// A 4x4 sprite whose art pixel (column, row) has colour palette[(column + row) % 4].
void writeDiagonalAtlas(const fs::path& root) {
    fs::create_directories(root / "art");
    engine::Image image{4, 4, std::vector<std::uint8_t>(4 * 4 * 4)};
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            setPixel(image, x, y, palette[(x + y) % 4]);
        }
    }
    engine::ImageFile::writePng(root / "art" / "diagonal.png", image);
    std::ofstream(root / "art" / "diagonal.atlas") << "image diagonal.png\n"
                                                      "sprite diagonal 0 0 4 4 0 0\n";
}

struct EdgeClip : ::testing::Test {
    const testing_support::TempDir temp{"quorvex-edge-clip"};
    const fs::path root = temp.path();
    engine::World& world = engine::World::instance();

    void SetUp() override {
        world.clear();
        writeDiagonalAtlas(root);
        engine::Resources::setRoot(root);
        ASSERT_TRUE(engine::Renderer::openHeadless(640, 960));
        // 960 px show 15 units: 64 screen px per unit, one per art pixel.
        engine::GameObject& eye = world.create("camera");
        eye.setLocalPosition({0, 0, -10});
        eye.add<engine::Camera>().orthographicSize = 7.5f;
    }
    void TearDown() override {
        world.clear();
        engine::Renderer::close();
    }
};

TEST_F(EdgeClip, ASpriteAcrossTheTopLeftCornerKeepsItsArtPixelsInPlace) {
    for (const bool mirrored : {false, true}) {
        engine::GameObject& o = world.create("sprite");
        o.add<engine::SpriteRenderer>(engine::Resources::sprite("diagonal"));
        // Art pixels 30 screen px wide; the sprite spans screen x and y -45..75
        // (y down), so art pixel 1 is cut through the middle on both axes.
        o.setLocalScale({mirrored ? -30.0f : 30.0f, 30, 1});
        const float left = mirrored ? 75 : -45;  // a mirrored sprite extends left of its pivot
        o.setLocalPosition({(left - 320) / 64, (480 + 45) / 64.0f, 0});
        engine::Renderer::draw();
        const engine::Image im = engine::Renderer::readPixels();
        // Screen px s lies in column/row (s + 45) / 30 of the drawn sprite.
        const auto expected = [&](int x, int y) {
            const int column = (x + 45) / 30, row = (y + 45) / 30;
            return palette[((mirrored ? 3 - column : column) + row) % 4];
        };
        for (auto [x, y] :
             {std::pair{0, 0}, {14, 0}, {16, 0}, {50, 0}, {0, 16}, {16, 16}, {50, 50}, {74, 74}}) {
            EXPECT_EQ(pixel(im, x, y), expected(x, y))
                << (mirrored ? "mirrored " : "") << "at " << x << "," << y;
        }
        EXPECT_EQ(pixel(im, 80, 10), (Rgb{0, 0, 0})) << "right of the sprite";
        world.destroy(o);
        world.flushDestroyed();
    }
}

}  // namespace
