// Properties of the generated atlases as a whole: they load cleanly, fit the
// size limit, every region lies inside its image, mirrored lists mirror their
// partners, frame-lists.txt agrees with the indexes, and no two different
// frame lists are the same pictures by accident.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "ArtAtlases.hpp"

namespace {

using arttest::LoadedAtlas;
using arttest::loadedAtlases;
using arttest::pixelsOf;

TEST(ArtAtlases, LoadWithoutErrorsAndFitTheSizeLimit) {
    // With no atlases at all, the loops in these tests would pass without checking anything.
    ASSERT_FALSE(loadedAtlases().empty());
    for (const auto& a : loadedAtlases()) {
        SCOPED_TRACE(a.file.string());
        EXPECT_TRUE(a.errors.empty()) << (a.errors.empty() ? "" : a.errors.front());
        EXPECT_GT(a.image.width, 0);
        EXPECT_LE(a.image.width, 2048);
        EXPECT_LE(a.image.height, 2048);
    }
}

TEST(ArtAtlases, EveryRegionLiesInsideItsImage) {
    for (const auto& a : loadedAtlases()) {
        auto check = [&](const std::string& what, const engine::SpriteRegion& r) {
            EXPECT_LE(r.x + r.w, a.image.width) << what;
            EXPECT_LE(r.y + r.h, a.image.height) << what;
        };
        for (const auto& [name, r] : a.index.sprites) check(name, r);
        for (const auto& [name, frames] : a.index.frameLists)
            for (size_t i = 0; i < frames.size(); ++i)
                check(name + "[" + std::to_string(i) + "]", frames[i]);
    }
}

TEST(ArtAtlases, NoNameIsDefinedInTwoAtlases) {
    // The kind is part of the key, so a sprite and a list may share a name without clashing.
    // emplace() leaves an existing entry alone and returns false in second, which is what marks a
    // repeated name.
    std::map<std::string, std::string> owner;
    for (const auto& a : loadedAtlases()) {
        for (const auto& [name, r] : a.index.sprites)
            EXPECT_TRUE(owner.emplace("sprite " + name, a.file.string()).second) << name;
        for (const auto& [name, f] : a.index.frameLists)
            EXPECT_TRUE(owner.emplace("list " + name, a.file.string()).second) << name;
    }
}

// Flipped partners are what a mirrored room draws instead of the piece: the
// pixel mirror with the pivot mirrored, entry by entry.
TEST(ArtAtlases, FlippedListsMirrorTheirPartners) {
    const std::vector<std::pair<std::string, std::string>> pairs{
        {"controller.tileSprites", "controller.tileFlippedSprites"},
        {"controller.backgroundSprites", "controller.backgroundFlippedSprites"},
        {"controller.background2Sprites", "controller.background2FlippedSprites"},
        {"controller.background2StampsSprites", "controller.background2StampsFlippedSprites"},
    };
    for (const auto& [plain, flipped] : pairs) {
        const LoadedAtlas* owner = nullptr;
        // Both lists have to be in one atlas, because the pixel comparison below reads both from
        // the same owner's image.
        for (const auto& a : loadedAtlases())
            if (a.index.frameLists.contains(plain) && a.index.frameLists.contains(flipped))
                owner = &a;
        ASSERT_NE(owner, nullptr) << plain;
        const auto& p = owner->index.frameLists.at(plain);
        const auto& f = owner->index.frameLists.at(flipped);
        ASSERT_EQ(p.size(), f.size()) << plain;
        for (size_t i = 0; i < p.size(); ++i) {
            SCOPED_TRACE(plain + "[" + std::to_string(i) + "]");
            // Sizes are asserted, not merely expected: the pixel loops index both buffers with the
            // plain frame's width and height, and a smaller partner would be read past its end.
            ASSERT_EQ(p[i].w, f[i].w);
            ASSERT_EQ(p[i].h, f[i].h);
            // A pivot 4 pixels from the left of a frame 16 wide must lie at 16 - 4 = 12 in its
            // mirror, and one on the left edge moves to 16.
            EXPECT_FLOAT_EQ(f[i].pivotX, p[i].w - p[i].pivotX);
            EXPECT_FLOAT_EQ(f[i].pivotY, p[i].pivotY);
            const auto a = pixelsOf(*owner, p[i]), b = pixelsOf(*owner, f[i]);
            // In a row 16 wide, column 0 is compared with the partner's column 15, on all four
            // channels. The flag ends the search early and gives one failure per frame instead of
            // one per differing byte.
            bool mirrorOk = true;
            for (int y = 0; y < p[i].h && mirrorOk; ++y)
                for (int x = 0; x < p[i].w && mirrorOk; ++x)
                    for (int c = 0; c < 4; ++c)
                        if (a[(y * p[i].w + x) * 4 + c] !=
                            b[(y * p[i].w + (p[i].w - 1 - x)) * 4 + c])
                            mirrorOk = false;
            EXPECT_TRUE(mirrorOk);
        }
    }
}

TEST(ArtAtlases, FrameListsFileAgreesWithTheIndexes) {
    // Comparing the two maps whole catches a name missing on either side as well as a differing
    // length.
    std::map<std::string, size_t> fromIndexes, fromFile;
    for (const auto& a : loadedAtlases())
        for (const auto& [name, frames] : a.index.frameLists) fromIndexes[name] = frames.size();
    std::ifstream in(arttest::artDir() / "frame-lists.txt");
    ASSERT_TRUE(in);
    std::string name;
    size_t count = 0;
    while (in >> name >> count) fromFile[name] = count;
    EXPECT_EQ(fromFile, fromIndexes);
}

// Two lists that show the same pictures frame for frame are almost always a
// drawing that forgot its own parameters. The only intended sharing is listed.
TEST(ArtAtlases, NoTwoFrameListsAreIdenticalByAccident) {
    // A group is excused only if its complete set of names equals an entry here, so a third list
    // joining an allowed pair would still be reported. While this is empty, every group of two or
    // more fails.
    const std::set<std::set<std::string>> intended{};
    std::map<std::vector<std::uint8_t>, std::set<std::string>> byPixels;
    for (const auto& a : loadedAtlases())
        for (const auto& [name, frames] : a.index.frameLists) {
            std::vector<std::uint8_t> key;
            for (const auto& r : frames) {
                // The size goes ahead of the pixels, low byte first, so 300 becomes 44, 1. Without
                // it, a 2 by 8 frame and a 4 by 4 frame with the same 64 bytes would look alike.
                // Pivots are left out, so lists that differ only in those count as identical.
                for (int v : {r.w, r.h})
                    key.push_back(static_cast<std::uint8_t>(v)),
                        key.push_back(static_cast<std::uint8_t>(v >> 8));
                const auto px = pixelsOf(a, r);
                key.insert(key.end(), px.begin(), px.end());
            }
            // Lists with equal keys gather in one set across all atlases. A list without frames
            // has an empty key, so two such lists would be grouped as well.
            byPixels[std::move(key)].insert(name);
        }
    for (const auto& [key, names] : byPixels) {
        if (names.size() < 2 || intended.contains(names)) continue;
        std::string all;
        for (const auto& n : names) all += " " + n;
        ADD_FAILURE() << "identical frame lists:" << all;
    }
}

}  // namespace
