// The room art as the game looks it up: every wall, backdrop, object and
// creature list exists with the length its component relies on, and the
// sprites whose size or pivot the room builder and the components depend on
// have them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ArtAtlases.hpp"
#include "artgen/Palette.hpp"

namespace {

using arttest::LoadedAtlas;
using arttest::loadedAtlases;

const engine::SpriteRegion* findSprite(const std::string& name) {
    for (const auto& a : loadedAtlases()) {
        auto it = a.index.sprites.find(name);
        if (it != a.index.sprites.end()) return &it->second;
    }
    return nullptr;
}

const std::vector<engine::SpriteRegion>* findList(const std::string& name) {
    for (const auto& a : loadedAtlases()) {
        auto it = a.index.frameLists.find(name);
        if (it != a.index.frameLists.end()) return &it->second;
    }
    return nullptr;
}

struct ListRow {
    std::string name;
    size_t length;
    bool exact;  // the code wraps around the list or indexes its last entry
};

std::vector<ListRow> roomRows() {
    std::vector<ListRow> rows{
        {"controller.tileSprites", 31, true},
        {"controller.tileFlippedSprites", 31, true},
        {"controller.backgroundSprites", 12, true},
        {"controller.backgroundFlippedSprites", 12, true},
        {"controller.background2Sprites", 12, true},
        {"controller.background2FlippedSprites", 12, true},
        {"controller.background2StampsSprites", 8, true},
        {"controller.background2StampsFlippedSprites", 8, true},
        {"moving_tile.flameSprites", 16, true},
        {"squash_laser1.sprites", 3, true},
        {"squash_laser2.sprites", 3, true},
        {"wall_laser.sprites", 2, true},
        {"laser_beam.sprites", 2, true},
        {"laser_beam.sparkSprites", 12, true},
        {"rotating_laser.sprites", 12, false},
        {"enemy1.animSprites1", 12, true},
        {"enemy1.animSprites2", 12, true},
        {"enemy1.animSprites3", 12, true},
        {"enemy1.inactiveSprites3", 12, true},
        {"enemy1.turnSprites", 16, false},
        {"enemy1.impactSprites", 14, false},
        {"enemy1.debrisSprites", 10, true},
        {"hopper.idleSprites", 12, true},
        {"hopper.jumpSprites", 24, false},
        {"hopper.impactSprites", 14, false},
        {"hopper.debrisSprites", 10, true},
        {"wielder.sprites", 15, false},
        {"tile_cannon_0.animSprites", 50, false},
        {"bullet_anim.animSprites", 33, false},
        {"spike_ball.sprites", 6, true},
        {"spike_ball.sparkSprites", 32, true},
        {"spikeball_tunnel_mouth.sprites", 7, false},
        {"icicle.animTileSprites", 42, false},
        {"icicle.animSprites", 12, true},
        {"icicle.animWarningSprites", 41, false},
        {"icicle.animBreakSprites", 18, false},
        {"trap_spikes.animSprites", 5, false},
        {"mine.animSprites", 15, true},
        {"mine.explosionSprites", 17, false},
        {"camera.animSprites", 13, false},
        {"neon_star.animSprites", 6, false},
        {"SimpleAnim.lightSprites", 28, false},
        {"SimpleAnim.compartmentSprites", 12, false},
        {"SimpleAnim.dragonbotSprites", 12, false},
        {"SimpleAnim.metroidSprites", 24, false},
        {"SimpleAnim.treeSprites", 12, false},
        {"SimpleAnim.light2Sprites", 12, false},
        {"SimpleAnim.smallLight2Sprites", 12, false},
        {"SimpleAnim.robotEyesSprites", 12, false},
        {"coin.animSprites", 29, true},
        {"coin.collectedSprites", 8, false},
        {"spring_tile.animSprites", 10, false},
        {"tile_door.animSprites", 23, false},
        {"tile_crumble.animSprites", 28, false},
    };
    for (int n = 1; n <= 5; ++n)
        rows.push_back({"squash_block" + std::to_string(n) + ".eyeSprites", 11, false});
    return rows;
}

TEST(RoomArt, EveryListTheGameLooksUpHasItsLength) {
    for (const auto& row : roomRows()) {
        SCOPED_TRACE(row.name);
        const auto* list = findList(row.name);
        ASSERT_NE(list, nullptr) << "missing frame list";
        if (row.exact)
            EXPECT_EQ(list->size(), row.length);
        else
            EXPECT_GE(list->size(), row.length);
    }
}

// Frames the code shows as pictures must not be blank; these lists have no
// intentionally empty entry.
TEST(RoomArt, ListFramesAreDrawn) {
    for (const auto& row : roomRows()) {
        const auto* list = findList(row.name);
        if (!list) continue;
        for (size_t i = 0; i < list->size(); ++i)
            EXPECT_TRUE((*list)[i].w > 0 && (*list)[i].h > 0) << row.name << "[" << i << "]";
    }
}

// Sizes and pivots other code depends on: the builder puts a cell's pivot on
// the cell's top-left corner; objects that move to their cell's centre on
// creation are centre-pivoted; the beam is a quarter unit long from its left
// end; the door is three cells tall.
struct Geometry {
    std::string name;  // a sprite, or "list[i]"
    int w, h;
    float pivotX, pivotY;
};

const engine::SpriteRegion* findRegion(const std::string& name) {
    const auto bracket = name.find('[');
    if (bracket == std::string::npos) return findSprite(name);
    const auto* list = findList(name.substr(0, bracket));
    const size_t i = std::stoul(name.substr(bracket + 1));
    return list && i < list->size() ? &(*list)[i] : nullptr;
}

TEST(RoomArt, SizesAndPivotsFollowTheCellConventions) {
    const std::vector<Geometry> rows{
        {"controller.tileSprites[0]", 16, 16, 0, 0},
        {"controller.tileSprites[30]", 16, 16, 0, 0},
        {"controller.tileFlippedSprites[0]", 16, 16, 16, 0},
        {"controller.backgroundSprites[0]", 16, 16, 0, 0},
        {"controller.background2FlippedSprites[11]", 16, 16, 16, 0},
        {"spikes_0", 16, 16, 0, 0},
        {"extra_tile1", 16, 16, 0, 0},
        {"extra_tile2", 16, 16, 0, 0},
        {"cloud_platform", 16, 16, 0, 0},
        {"icicle_wall", 16, 16, 0, 0},
        {"warp_pipe1", 16, 16, 0, 0},
        {"tile_door.animSprites[0]", 16, 48, 0, 0},
        {"tile_door.animSprites[22]", 16, 48, 0, 0},
        {"tile_cannon_0.animSprites[49]", 16, 16, 0, 0},
        {"trap_spikes.animSprites[4]", 16, 16, 0, 0},
        {"mine.animSprites[0]", 16, 16, 0, 0},
        {"laser_beam.sprites[0]", 16, 5, 0, 2.5f},
        {"moving_tile", 16, 16, 8, 8},
        {"squash_block1.eyeSprites[0]", 16, 16, 8, 8},
        {"wall_laser.sprites[0]", 16, 16, 8, 8},
        {"enemy1.animSprites1[0]", 16, 16, 8, 8},
        {"spikeball_tunnel_mouth.sprites[0]", 16, 16, 0, 0},
        {"spike_ball.sprites[0]", 16, 16, 8, 8},
    };
    for (const auto& g : rows) {
        SCOPED_TRACE(g.name);
        const auto* r = findRegion(g.name);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->w, g.w);
        EXPECT_EQ(r->h, g.h);
        EXPECT_FLOAT_EQ(r->pivotX, g.pivotX);
        EXPECT_FLOAT_EQ(r->pivotY, g.pivotY);
    }
}

// Theme-2 pieces and decals are found by sprite name, in the plain and the
// mirrored list alike.
TEST(RoomArt, ThemeTwoPiecesCarryTheirNamesInBothLists) {
    const std::vector<std::pair<std::string, std::string>> lists{
        {"controller.background2Sprites", "b2_"},
        {"controller.background2FlippedSprites", "b2_"},
        {"controller.background2StampsSprites", "b2_stamp_"},
        {"controller.background2StampsFlippedSprites", "b2_stamp_"},
    };
    for (const auto& [name, prefix] : lists) {
        const auto* list = findList(name);
        ASSERT_NE(list, nullptr) << name;
        for (size_t i = 0; i < list->size(); ++i)
            EXPECT_EQ((*list)[i].name, prefix + std::to_string(i + 1)) << name << "[" << i << "]";
    }
}

// Piece n must show exactly the faces the level tools' auto-tiling rule
// gives number n: an outline where the neighbour is open, none where it is
// wall, and inner-corner tips on the fills 17-31.
TEST(RoomArt, WallPiecesShowTheFacesTheirNumberStandsFor) {
    const LoadedAtlas* owner = nullptr;
    for (const auto& a : loadedAtlases())
        if (a.index.frameLists.contains("controller.tileSprites")) owner = &a;
    ASSERT_NE(owner, nullptr);
    const auto& pieces = owner->index.frameLists.at("controller.tileSprites");
    ASSERT_EQ(pieces.size(), 31u);
    auto isInk = [&](const engine::SpriteRegion& r, int x, int y) {
        const auto* p = owner->image.rgba.data() +
                        (static_cast<size_t>(r.y + y) * owner->image.width + r.x + x) * 4;
        return p[0] == artgen::pal::INK.r && p[1] == artgen::pal::INK.g &&
               p[2] == artgen::pal::INK.b && p[3] == 255;
    };
    for (int n = 1; n <= 31; ++n) {
        SCOPED_TRACE("piece " + std::to_string(n));
        const auto& r = pieces[n - 1];
        const int orth = n <= 15 ? n - 1 : 15;  // up 1, right 2, down 4, left 8 = wall
        const int open = n >= 16 ? n - 16 : 0;  // up-left 1, up-right 2, down-right 4, down-left 8
        EXPECT_EQ(isInk(r, 8, 0), !(orth & 1));
        EXPECT_EQ(isInk(r, 15, 8), !(orth & 2));
        EXPECT_EQ(isInk(r, 8, 15), !(orth & 4));
        EXPECT_EQ(isInk(r, 0, 8), !(orth & 8));
        if (n >= 16) {
            EXPECT_EQ(isInk(r, 0, 0), (open & 1) != 0);
            EXPECT_EQ(isInk(r, 15, 0), (open & 2) != 0);
            EXPECT_EQ(isInk(r, 15, 15), (open & 4) != 0);
            EXPECT_EQ(isInk(r, 0, 15), (open & 8) != 0);
        }
    }
}

// Backdrop pieces and decals are the only thing drawn in their cell: a hole
// in one would show the void behind the room.
TEST(RoomArt, BackdropPiecesAndDecalsAreOpaque) {
    for (const char* name : {"controller.backgroundSprites", "controller.background2Sprites",
                             "controller.background2StampsSprites"}) {
        for (const auto& a : loadedAtlases()) {
            auto it = a.index.frameLists.find(name);
            if (it == a.index.frameLists.end()) continue;
            for (size_t i = 0; i < it->second.size(); ++i) {
                const auto px = arttest::pixelsOf(a, it->second[i]);
                size_t holes = 0;
                for (size_t k = 3; k < px.size(); k += 4) holes += px[k] != 255;
                EXPECT_EQ(holes, 0u) << name << "[" << i << "]";
            }
        }
    }
}

// Where one frame must look like another for an animation to join up.
TEST(RoomArt, AnimationsJoinWhereTheCodeLoops) {
    auto pixels = [](const std::string& name) {
        for (const auto& a : loadedAtlases()) {
            const auto bracket = name.find('[');
            auto it = a.index.frameLists.find(name.substr(0, bracket));
            if (it == a.index.frameLists.end()) continue;
            return arttest::pixelsOf(a, it->second.at(std::stoul(name.substr(bracket + 1))));
        }
        return std::vector<std::uint8_t>{};
    };
    // The hopper's somersault ends in the pose it falls in.
    EXPECT_EQ(pixels("hopper.jumpSprites[23]"), pixels("hopper.jumpSprites[11]"));
    // A crushing block's eyes settle back to the watching frame.
    EXPECT_EQ(pixels("squash_block1.eyeSprites[10]"), pixels("squash_block1.eyeSprites[0]"));
    // The door's closed frame differs from its open one.
    EXPECT_NE(pixels("tile_door.animSprites[22]"), pixels("tile_door.animSprites[0]"));
}

}  // namespace
