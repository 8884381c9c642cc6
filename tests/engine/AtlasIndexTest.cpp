/*
 * Parses atlas index text and checks the sprites, frame lists and error messages that come out,
 * including that serialized text parses back to the same text.
 */
#include <gtest/gtest.h>

#include "engine/AtlasIndex.hpp"

namespace {

using engine::AtlasIndex;

TEST(AtlasIndexTest, RoundTripsSpritesAndNamedFrames) {
    std::vector<std::string> errors;
    const auto index = AtlasIndex::parse(
        "image rooms.png\n"
        "sprite spikes_0 0 0 16 16 0 0  # comment\n"
        "frame coin.animSprites 1 16 0 8 8 4 4\n"
        "frame coin.animSprites 0 8 0 8 8 4 4\n"
        "frame controller.background2Sprites 0 0 16 16 16 0 0 b2_1\n",
        "rooms.atlas", errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(index.image, "rooms.png");
    ASSERT_EQ(index.frameLists.at("coin.animSprites").size(), 2u);
    // The text lists frame 1 (x 16) before frame 0 (x 8), so x 8 in front shows the sorting.
    EXPECT_EQ(index.frameLists.at("coin.animSprites")[0].x, 8) << "frames are ordered by index";
    EXPECT_EQ(index.frameLists.at("controller.background2Sprites")[0].name, "b2_1");
    std::vector<std::string> again;
    const auto copy = AtlasIndex::parse(index.serialize(), "copy", again);
    EXPECT_TRUE(again.empty());
    // Comparing the two texts covers the entries not checked one by one above.
    EXPECT_EQ(copy.serialize(), index.serialize());
}

TEST(AtlasIndexTest, ReportsFaultyLinesAndHoles) {
    std::vector<std::string> errors;
    const auto index = AtlasIndex::parse(
        "sprite a 0 0 -1 4 0 0\nframe l 0 0 0 1 1 0 0\nframe l 2 0 0 1 1 0 0\nblob\n", "x.atlas",
        errors);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "x.atlas:1: bad sprite entry");
    EXPECT_EQ(errors[1], "x.atlas:4: unknown entry 'blob'");
    EXPECT_EQ(errors[2], "x.atlas: frame list l misses frame 1");
    // Two frames were given, yet the list with the hole keeps just one.
    EXPECT_EQ(index.frameLists.at("l").size(), 1u);
}

}  // namespace
