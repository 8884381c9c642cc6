// The characters, interface, intro and title art as the game looks it up:
// every name exists in the generated atlases with the length the code relies
// on, and the pictures keep the properties the layouts depend on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "ArtAtlases.hpp"

namespace {

// Merges the separate atlases into lookups by name, so a test need not know which atlas holds a
// picture. The atlas pointers refer into the static vector behind loadedAtlases(), which lives
// until the program ends and is not changed after it is built, so they stay valid for every test.
struct Atlases {
    std::map<std::string, engine::SpriteRegion> sprites;
    std::map<std::string, std::vector<engine::SpriteRegion>> lists;
    std::map<std::string, const arttest::LoadedAtlas*> spriteAtlas;
};

const Atlases& atlases() {
    static const Atlases all = [] {
        Atlases a;
        for (const auto& atlas : arttest::loadedAtlases()) {
            // This runs once, inside whichever test asks first, so a load error is reported
            // against that test and not repeated in later ones. The streamed message is evaluated
            // only on failure, which is why front() is not reached on an empty error list.
            EXPECT_TRUE(atlas.errors.empty()) << atlas.file << ": " << atlas.errors.front();
            for (const auto& [name, r] : atlas.index.sprites) {
                // The region and its atlas are stored together under the same name. If two atlases
                // defined one name, the later would replace both entries, so the region would
                // still be matched with the image it was cut for.
                a.sprites[name] = r;
                a.spriteAtlas[name] = &atlas;
            }
            for (const auto& [name, frames] : atlas.index.frameLists) a.lists[name] = frames;
        }
        return a;
    }();
    return all;
}

bool drawn(const engine::SpriteRegion& r) { return r.w > 0 && r.h > 0; }

// Lengths: exact where the code indexes every entry or wraps around the list,
// a minimum where it only reads up to some frame.
struct ListRow {
    std::string name;
    size_t length;
    bool exact;
};

// Builds most names from parts: 9 prefixes times 4 kinds give 36 rows, such as "blue_rodent." +
// "rosy_" + "run" + "Sprites". The 9 idle lists and the 12 fixed rows bring the total to 57. A
// minimum of 1 asks only that the list exists and is not empty.
std::vector<ListRow> characterRows() {
    std::vector<ListRow> rows;
    const std::string t = "blue_rodent.";
    for (const char* p : {"rosy_", "knight_", "naked_knight_", "radd_bradd_", "blue_", "spacegirl_",
                          "plumber_", "ninja_", "mr_smooth_"})
        for (const char* kind : {"run", "jump", "fall", "dead"})
            rows.push_back({t + p + kind + "Sprites", 1, false});
    for (const char* idle :
         {"idle_rosy", "idle_knight", "idle_radd_bradd", "idle_blue", "idle_spacegirl",
          "idle_clive", "idle_plumber", "idle_ninja", "idle_mr_smooth"})
        rows.push_back({std::string(idle) + ".animSprites", 1, false});
    // The "clive_" lists stand here rather than in the loop above because only run and dead are
    // required of them; adding that prefix to the loop would also demand jump and fall lists.
    const std::vector<ListRow> fixed{
        {t + "clive_runSprites", 1, false},
        {t + "clive_deadSprites", 1, false},
        {t + "naked_knight_hitSprites", 1, false},
        {t + "mr_smooth_getUpSprites", 1, false},
        {t + "mr_smooth_dashSprites", 20, true},
        {t + "ninja_teleportSprites", 27, false},
        {t + "skateSprites", 25, true},
        {t + "debrisSprites", 9, true},
        {t + "deathImpactSprites", 24, true},
        {t + "magnetFieldSprites", 16, true},
        {t + "landingPuffSprites", 13, true},
        {t + "wallImpactSprites", 5, true},
    };
    rows.insert(rows.end(), fixed.begin(), fixed.end());
    return rows;
}

// Each row gives the full lookup name. The minimum of 53 for the upgrade stars is what guarantees
// that index 52, singled out by the drawn-frames test, exists.
std::vector<ListRow> interfaceRows() {
    return {
        {"persistent.numberSprites", 42, true},
        {"score_text.numberSprites", 10, true},
        {"coin_text.numberSprites", 10, true},
        {"countdown.numberSprites", 10, true},
        {"panel_text.numberSprites", 10, true},
        {"controller.coinSprites", 8, true},
        {"controller.bestLabelSprites", 1, false},
        {"score_panel.newCharSprites", 18, true},
        {"score_panel.characterSprites", 9, true},
        {"character_panel.activatedSymbolSprites", 2, true},
        {"character_panel.powerupSprites", 9, true},
        {"character_panel.upgradeStarsSprites", 53, false},
        {"character_panel.portraitSprites", 9, true},
        {"character_panel.portraitShadowSprites", 9, true},
        {"character_panel.cryoUnavailableSprites", 1, false},
        {"character_panel.cryoIdleSprites", 1, false},
        {"character_panel.cryoOpenSprites", 11, true},
        {"character_panel.trapDoorSprites", 6, true},
        {"continue_panel.continueSprites", 15, true},
        {"tutorial.handSprites", 6, true},
        {"tutorial.triangleHorizontalSprites", 17, true},
        {"tutorial.triangleVerticalSprites", 17, true},
        {"transition.loadingSprites", 2, true},
        {"title_screen.logoSprites", 16, true},
        {"title_screen.startSprites", 21, true},
    };
}

void expectLists(const std::vector<ListRow>& rows) {
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto it = atlases().lists.find(row.name);
        // A fatal assertion returns from this helper, which keeps the end iterator from being
        // dereferenced below. It also means that the rows after the first missing list are not
        // checked in that run, so one missing name can hide others.
        ASSERT_NE(it, atlases().lists.end()) << "missing frame list";
        if (row.exact)
            EXPECT_EQ(it->second.size(), row.length);
        else
            EXPECT_GE(it->second.size(), row.length);
    }
}

TEST(ActorLists, CharacterListsExistWithTheirLengths) { expectLists(characterRows()); }

TEST(ActorLists, InterfaceListsExistWithTheirLengths) { expectLists(interfaceRows()); }

TEST(ActorLists, EveryFrameTheGameShowsIsDrawn) {
    // Only the upgrade burst may hold blank entries, and never its last one,
    // or the upgrade timer would never reach the end of the animation.
    for (const auto& rows : {characterRows(), interfaceRows()})
        for (const auto& row : rows) {
            const auto it = atlases().lists.find(row.name);
            if (it == atlases().lists.end()) continue;  // reported above
            for (size_t i = 0; i < it->second.size(); ++i) {
                // Index 52 is the 53rd entry. For this one list the other indexes are skipped,
                // including entries beyond 52 if the list ever grows, so moving the animation's
                // end means changing this number together with the minimum length in
                // interfaceRows().
                if (row.name == "character_panel.upgradeStarsSprites" && i != 52) continue;
                EXPECT_TRUE(drawn(it->second[i])) << row.name << "[" << i << "]";
            }
        }
}

TEST(ActorLists, GlyphSheetInkWidthsMatchTheTextLayout) {
    // The position of a character in this string is its index in the sheet: '0' is 0, 'A' is 10,
    // 'M' is 22, '.' is 36 and ',' is 37. Reordering the string would compare widths with the
    // wrong glyphs.
    const std::string chars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ.,";
    const auto& sheet = atlases().lists.at("persistent.numberSprites");
    ASSERT_EQ(sheet.size(), 42u);
    for (size_t i = 0; i < sheet.size(); ++i) {
        // Six pixels is the width for every glyph not singled out below. The sheet has 42 entries
        // and the string 38 characters, so entries 38 to 41 have no character to look up and must
        // be 6 wide too.
        int width = 6;
        if (i < chars.size()) {
            const char c = chars[i];
            if (c == '.' || c == ',')
                width = 2;
            else if (c == '1')
                width = 3;
            else if (c == 'I' || c == 'L')
                width = 5;
            else if (c == 'M' || c == 'W')
                width = 8;
        }
        EXPECT_EQ(sheet[i].w, width) << "glyph " << i;
        // The pen position is the glyph's left edge.
        EXPECT_EQ(sheet[i].pivotX, 0.0f) << "glyph " << i;
    }
}

TEST(ActorLists, SingleSpritesExist) {
    std::vector<std::string> names{
        "blue_rodent.ninjutsuSign",
        "controller.levelTickIcon",
        "pause_menu.background",
        "popup.frame",
        "popup.darkBackground",
        "transition.overlay",
        "continue_panel.noAdAvailable",
        "character_panel.coinSymbol",
        "highscores_panel.cursor",
        "highscores_panel.namePromptBox",
        "title_screen.illustrationNormal",
        "title_screen.illustrationExtended",
    };
    // File numbers start at 1 and are padded to four digits, so the loop adds
    // "zandovo_intro/intro0001" to "zandovo_intro/intro0118". The padding is part of the lookup
    // name.
    for (int i = 1; i <= 118; ++i) {
        char name[40];
        std::snprintf(name, sizeof name, "zandovo_intro/intro%04d", i);
        names.emplace_back(name);
    }
    for (const auto& n : names) {
        const auto it = atlases().sprites.find(n);
        // This stops the whole test at the first missing name, before the end iterator could be
        // read.
        ASSERT_NE(it, atlases().sprites.end()) << n;
        EXPECT_TRUE(drawn(it->second)) << n;
    }
}

TEST(ActorLists, EveryButtonHasDistinctUpAndDownOfOneSize) {
    const std::vector<std::string> buttons{"controller.cogButton",
                                           "pause_menu.resumeButton",
                                           "pause_menu.restartButton",
                                           "pause_menu.exitButton",
                                           "score_panel.playButton",
                                           "score_panel.characterSelectButton",
                                           "score_panel.leaderboardButton",
                                           "score_panel.achievementsButton",
                                           "score_panel.zandovoButton",
                                           "score_panel.highscoreButton",
                                           "score_panel.shareButton",
                                           "score_panel.appStoreButton",
                                           "score_panel.playStoreButton",
                                           "score_panel.mobileButton",
                                           "score_panel.facebookButton",
                                           "score_panel.twitterButton",
                                           "character_panel.backButton",
                                           "character_panel.leftButton",
                                           "character_panel.rightButton",
                                           "character_panel.selectButton",
                                           "character_panel.unlockButton",
                                           "character_panel.upgradeGreenButton",
                                           "continue_panel.payButton",
                                           "continue_panel.watchAdButton",
                                           "continue_panel.closeButton",
                                           "settings_panel.backButton",
                                           "settings_panel.zandovoLink",
                                           "settings_panel.musicOnButton",
                                           "settings_panel.musicOffButton",
                                           "settings_panel.sfxOnButton",
                                           "settings_panel.sfxOffButton",
                                           "highscores_panel.backButton",
                                           "highscores_panel.prevButton",
                                           "highscores_panel.nextButton",
                                           "highscores_panel.submitButton",
                                           "title_screen.playButton",
                                           "title_screen.cogButton",
                                           "title_screen.optionsButton",
                                           "title_screen.gameServicesButton0",
                                           "title_screen.gameServicesButton1",
                                           "title_screen.gameServicesButton2"};
    // Each base name stands for two sprites, so "popup" style names without a state do not belong
    // in this list: "pause_menu.exitButton" is looked up as "pause_menu.exitButton_up" and
    // "pause_menu.exitButton_down". Equal sizes let the two be swapped without changing the extent
    // of the picture.
    for (const auto& b : buttons) {
        SCOPED_TRACE(b);
        const auto up = atlases().sprites.find(b + "_up");
        const auto down = atlases().sprites.find(b + "_down");
        ASSERT_NE(up, atlases().sprites.end());
        ASSERT_NE(down, atlases().sprites.end());
        EXPECT_EQ(up->second.w, down->second.w);
        EXPECT_EQ(up->second.h, down->second.h);
        // Identical pictures share one atlas region, so a separate region
        // means the held button really looks different.
        EXPECT_FALSE(up->second.x == down->second.x && up->second.y == down->second.y);
    }
}

TEST(ActorLists, RunningFramesKeepThePivotOneHeightAboveTheirBottom) {
    // Colliders are laid out once for all characters, so every running frame
    // (the skater's board included) keeps the pivot the same height above
    // the bottom of its picture, where the feet stand.
    const auto& lists = atlases().lists;
    const auto& reference = lists.at("blue_rodent.rosy_runSprites").at(0);
    // The pivot is measured down from the top, so height minus pivot is what lies below it. If the
    // reference were 24 tall with its pivot at 16, 8 pixels would lie below, and a frame 30 tall
    // would need its pivot at 22. Only this distance is fixed; frames may differ in height.
    const float below = reference.h - reference.pivotY;
    for (const char* p : {"rosy_", "knight_", "naked_knight_", "radd_bradd_", "blue_", "spacegirl_",
                          "plumber_", "ninja_", "mr_smooth_", "clive_"}) {
        const auto& run = lists.at(std::string("blue_rodent.") + p + "runSprites");
        for (const auto& f : run) EXPECT_FLOAT_EQ(f.h - f.pivotY, below) << p;
    }
    // The dash frames are held to the same distance as the running ones, although they form a list
    // of their own that the loop above does not reach.
    const auto& dash = lists.at("blue_rodent.mr_smooth_dashSprites");
    for (const auto& f : dash) EXPECT_FLOAT_EQ(f.h - f.pivotY, below);
}

// First and last rows of an intro frame that hold any opaque pixel.
std::pair<int, int> inkRows(int frameIndex) {
    char name[40];
    // Callers count frames from 0 while the sprite names count from 1, so frame 15 is read from
    // "zandovo_intro/intro0016".
    std::snprintf(name, sizeof name, "zandovo_intro/intro%04d", frameIndex + 1);
    const auto& r = atlases().sprites.at(name);
    const auto px = arttest::pixelsOf(*atlases().spriteAtlas.at(name), r);
    // Rows grow downwards from the region's own top, so frames can be compared only while they
    // share the same canvas. A fully transparent frame keeps these starting values and returns its
    // height and -1: the lowest possible top and the highest possible bottom.
    int top = r.h, bottom = -1;
    // The buffer holds four bytes per pixel in row order, and offset 3 is alpha. Any alpha above 0
    // counts as ink, so faint edge pixels move the result as much as solid ones.
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x)
            if (px[(static_cast<size_t>(y) * r.w + x) * 4 + 3] != 0) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return {top, bottom};
}

TEST(ActorLists, IntroLogoLandsOnTheFramesOfItsThuds) {
    // The intro thuds while it shows frames 15, 29 and 65. The emblem is at
    // its lowest (squashed) on 15 and 29 and well up in between; the word
    // mark falls below it and first reaches its floor on 65.
    auto top = [](int f) { return inkRows(f).first; };
    auto bottom = [](int f) { return inkRows(f).second; };
    // A larger row is lower on the screen, so this says that the emblem's top is never lower than
    // on frame 15. The range includes frame 15 itself, which is why equality has to pass.
    for (int f = 0; f < 29; ++f) EXPECT_LE(top(f), top(15)) << "frame " << f;
    // The range runs past the second landing, so the emblem may stay at the level of frame 29
    // afterwards but may not sink below it.
    for (int f = 16; f < 45; ++f) EXPECT_LE(top(f), top(29)) << "frame " << f;
    // The smallest top row between the landings is the highest point of the bounce. It has to be
    // more than 10 rows above the second landing: with a top of 40 on frame 29, the apex must be
    // at row 29 or less. Without this check an emblem that simply stayed down would pass the two
    // loops above.
    int apex = top(16);
    for (int f = 16; f < 29; ++f) apex = std::min(apex, top(f));
    EXPECT_LT(apex, top(29) - 10) << "no bounce between the two landings";
    // The comparison is strict before frame 65, so the floor is reached there and not earlier. The
    // next loop allows equality, since the word mark may rest on that floor through frame 117, the
    // last one.
    for (int f = 52; f < 65; ++f) EXPECT_LT(bottom(f), bottom(65)) << "frame " << f;
    for (int f = 66; f < 118; ++f) EXPECT_LE(bottom(f), bottom(65)) << "frame " << f;
}

}  // namespace
