/*
 * Checks the store of pictures decoded ahead of use: decodeAhead() is given paths, take() hands a
 * picture out once, and untaken() and decodedLate() tell which paths were never fetched and which
 * had to be decoded on request. The store is static, so each test leaves it empty for the next.
 */
#include <gtest/gtest.h>

#include "engine/AtlasImages.hpp"

namespace {

using engine::AtlasImages;

struct AtlasImagesTest : testing::Test {
    const std::filesystem::path ui = std::filesystem::path(QUORVEX_ASSET_DIR) / "art" / "ui.png";
    const std::filesystem::path rooms =
        std::filesystem::path(QUORVEX_ASSET_DIR) / "art" / "rooms.png";
    void TearDown() override { AtlasImages::reset(); }
};

TEST_F(AtlasImagesTest, APictureDecodedAheadIsTheFileDecodedOnceAndThenGone) {
    AtlasImages::decodeAhead({ui, rooms});
    const auto ahead = AtlasImages::take(ui);
    // Decoded separately from the store, as the reference for size and pixels.
    const auto now = engine::ImageFile::loadPng(ui);
    ASSERT_TRUE(ahead && now);
    EXPECT_EQ(ahead->width, now->width);
    EXPECT_EQ(ahead->height, now->height);
    EXPECT_TRUE(ahead->rgba == now->rgba);
    EXPECT_EQ(AtlasImages::untaken(), std::vector{rooms});
    EXPECT_TRUE(AtlasImages::decodedLate().empty());
    // Taken once: a second request decodes the file again.
    EXPECT_TRUE(AtlasImages::take(ui));
    EXPECT_EQ(AtlasImages::decodedLate(), std::vector{ui});
}

TEST_F(AtlasImagesTest, AMissingOrBrokenFileGivesNoPictureEitherWay) {
    const auto missing = std::filesystem::path(QUORVEX_ASSET_DIR) / "art" / "none.png";
    // An atlas index is text, not a PNG, so this path fails in decoding.
    const auto broken = std::filesystem::path(QUORVEX_ASSET_DIR) / "art" / "ui.atlas";
    AtlasImages::decodeAhead({missing, broken});
    EXPECT_FALSE(AtlasImages::take(missing));
    EXPECT_FALSE(AtlasImages::take(broken));
    // The first request used up the entry made ahead; this one takes the late path and must fail
    // too.
    EXPECT_FALSE(AtlasImages::take(missing));
}

}  // namespace
