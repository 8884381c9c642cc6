// The pure rules of room sequencing: pool order, the difficulty aimed at,
// the rank it selects and the entry taken.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/GameObject.hpp"
#include "engine/Random.hpp"
#include "engine/World.hpp"
#include "game/GameController.hpp"
#include "rooms/Room.hpp"
#include "rooms/RoomData.hpp"

namespace quorvex::test {
namespace {

using Info = GameController::OrderedRoomInfo;

// The default difficulties differ, which gives a layout two versions; equal ones give it a single
// id. Pool entries keep a pointer to the layout, so the result has to be stored in a variable that
// outlives the pool.
RoomData layout(const char* name, int theme, int d1 = 1, int d2 = 2) {
    RoomData r;
    r.roomName = name;
    r.theme = theme;
    r.difficulty1 = d1;
    r.difficulty2 = d2;
    return r;
}

// Three entries share difficulty 3 and two share 1. Their layouts differ, so the pointers show
// whether ties kept their first order: a, c, b for 3 and b, a for 1.
TEST(PoolOrder, AscendingAndStableForEqualDifficulties) {
    RoomData a = layout("a", 1), b = layout("b", 1), c = layout("c", 1), d = layout("d", 1);
    std::vector<Info> pool = {{3, false, &a}, {1, false, &b}, {3, true, &c},
                              {2, false, &d}, {1, true, &a},  {3, false, &b}};
    GameController::order(pool);
    const std::vector<std::pair<float, RoomData*>> want = {{1, &b}, {1, &a}, {2, &d},
                                                           {3, &a}, {3, &c}, {3, &b}};
    ASSERT_EQ(pool.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(pool[i].difficulty, want[i].first) << i;
        EXPECT_EQ(pool[i].roomData, want[i].second) << i;
    }
}

TEST(PoolOrder, MatchesAStableSortOnRandomPools) {
    // A fixed seed makes a failing pool come back on the next run.
    engine::Random::seed(11);
    RoomData rooms[8];
    for (int round = 0; round < 50; ++round) {
        std::vector<Info> pool;
        for (int i = 0; i < 40; ++i) {
            // Coarse values so that ties are common.
            pool.push_back({static_cast<float>(engine::Random::range(0, 6)) * 0.5f, i % 2 == 0,
                            &rooms[engine::Random::range(0, 8)]});
        }
        // Copied before order() runs, because that sorts the pool in place.
        std::vector<Info> want = pool;
        std::stable_sort(want.begin(), want.end(),
                         [](const Info& x, const Info& y) { return x.difficulty < y.difficulty; });
        GameController::order(pool);
        for (std::size_t i = 0; i < pool.size(); ++i) {
            ASSERT_EQ(pool[i].difficulty, want[i].difficulty);
            ASSERT_EQ(pool[i].roomData, want[i].roomData);
            ASSERT_EQ(pool[i].hard, want[i].hard);
        }
    }
}

// The rank is the difficulty's share of 9 times the last index, cut down: for 66 entries 4.5 / 9 *
// 65 = 32.5 gives 32. Difficulty 9 lands on the last entry, not one past it.
TEST(Difficulty, RanksOfThePools) {
    EXPECT_EQ(GameController::indexForDifficulty(66, 4.5f), 32u);  // side-top
    EXPECT_EQ(GameController::indexForDifficulty(144, 0), 0u);
    EXPECT_EQ(GameController::indexForDifficulty(144, 9), 143u);
    EXPECT_EQ(GameController::indexForDifficulty(24, 9), 23u);  // top
}

TEST(Difficulty, AtScore24TheSideBottomRankLiesIn88To143) {
    engine::Random::seed(5);
    // Each starts at the opposite end of the scale, so the draws themselves must move them.
    float lowest = 9, highest = 0;
    for (int i = 0; i < 4000; ++i) {
        const float d = GameController::targetDifficulty(24);
        lowest = std::min(lowest, d);
        highest = std::max(highest, d);
        const std::size_t index = GameController::indexForDifficulty(144, d);
        ASSERT_GE(index, 88u);
        ASSERT_LE(index, 143u);
    }
    // The leaning spread [-3.4, 1] around 9, cut at 9.
    EXPECT_NEAR(lowest, 5.6f, 0.05f);
    // Exact, because draws above 9 are cut to 9 itself, whereas the low end is only approached and
    // needs a tolerance.
    EXPECT_EQ(highest, 9);
}

TEST(Difficulty, AtScore0HalfTheDrawsAimAtTheEasiestRoom) {
    engine::Random::seed(6);
    int zeros = 0;
    constexpr int draws = 4000;
    for (int i = 0; i < draws; ++i) {
        const float d = GameController::targetDifficulty(0);
        ASSERT_GE(d, 0);
        ASSERT_LE(d, 2.4f);
        // Counts draws that are exactly 0, not merely small ones.
        zeros += d == 0;
    }
    // Over 4000 draws an even chance strays by about 0.008, so 0.04 leaves ample room.
    EXPECT_NEAR(static_cast<double>(zeros) / draws, 0.5, 0.04);
}

// Each difficulty equals its entry's rank, and themes 1 and 2 are mixed so that a search has
// something to skip. Every test gets a fresh fixture, so one may change the pool freely.
class ChooseEntry : public ::testing::Test {
protected:
    RoomData easy = layout("easy", 1), mid = layout("mid", 2), current = layout("current", 1),
             other = layout("other", 1), hardest = layout("hardest", 2);
    // Ranks 0 to 4 of a pool of 5 entries: difficulty 9 / 4 * rank selects rank.
    std::vector<Info> pool = {{0, false, &easy},
                              {1, false, &mid},
                              {2, true, &current},
                              {3, false, &other},
                              {4, true, &hardest}};
    // The extra 0.01 keeps rounding from dropping to the rank below: rank(1) is 2.26, and 2.26 / 9
    // * 4 = 1.004 is cut to 1.
    static float rank(int r) { return 9.0f / 4 * static_cast<float>(r) + 0.01f; }
};

TEST_F(ChooseEntry, TakesTheRankWhenItFits) {
    EXPECT_EQ(GameController::chooseEntry(pool, rank(0), 1, &current), 0u);
    EXPECT_EQ(GameController::chooseEntry(pool, rank(1), 2, &current), 1u);
}

// The search climbs from the rank. From 2 it passes the current layout and takes 3; from 1 it
// passes mid, of theme 2, then the current layout, and also ends at 3. With no current room
// nothing is excluded, so rank 2 itself fits.
TEST_F(ChooseEntry, SkipsTheCurrentRoomsOwnLayoutAndOtherThemes) {
    EXPECT_EQ(GameController::chooseEntry(pool, rank(2), 1, &current), 3u);
    EXPECT_EQ(GameController::chooseEntry(pool, rank(1), 1, &current), 3u);
    EXPECT_EQ(GameController::chooseEntry(pool, rank(2), 1, nullptr), 2u);
}

// Rank 4 holds a theme 2 layout and nothing lies above it, so a search for theme 1 runs out and a
// random draw among ranks 0, 2 and 3 decides.
TEST_F(ChooseEntry, PastTheHardestEntryDrawsAnyOfTheTheme) {
    engine::Random::seed(9);
    bool sawCurrent = false;
    for (int i = 0; i < 200; ++i) {
        const std::size_t e = GameController::chooseEntry(pool, rank(4), 1, &current);
        ASSERT_EQ(pool[e].roomData->theme, 1);
        sawCurrent = sawCurrent || pool[e].roomData == &current;
    }
    EXPECT_TRUE(sawCurrent);  // the random fallback does not exclude it
}

// Neither the search nor a random draw can find theme 2 here, so the choice must still come to an
// end and return the rank it began with.
TEST_F(ChooseEntry, APoolWithoutTheThemeEndsAtTheRank) {
    for (Info& e : pool) e.roomData = &easy;
    EXPECT_EQ(GameController::chooseEntry(pool, rank(3), 2, nullptr), 3u);
}

// Equal difficulties, 4 and 4, mean one version, so the hard flag is ignored and the id ends in
// _e. With 3 and 5 the flag picks _e or _h.
TEST(RoomId, OneIdForOneVersionTwoForTwo) {
    engine::World& world = engine::World::instance();
    RoomData single = layout("single", 1, 4, 4);
    RoomData twoVersions = layout("pair", 1, 3, 5);
    struct Case {
        RoomData* data;
        bool hard;
        const char* id;
    };
    for (const Case& k :
         {Case{&single, false, "single_e"}, Case{&single, true, "single_e"},
          Case{&twoVersions, false, "pair_e"}, Case{&twoVersions, true, "pair_h"}}) {
        engine::GameObject& o = world.create("room");
        Room& r = o.add<Room>();
        r.roomData = k.data;
        r.hard = k.hard;
        EXPECT_EQ(GameController::getRoomId(o), k.id);
    }
    // The world is one shared instance: rooms left in it would reach later tests, holding pointers
    // to this test's local layouts.
    world.clear();
}

}  // namespace
}  // namespace quorvex::test
