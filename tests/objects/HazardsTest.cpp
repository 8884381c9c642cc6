#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Audio.hpp"
#include "engine/BoxCollider.hpp"
#include "game/RunStart.hpp"
#include "objects/Icicle.hpp"
#include "objects/Mine.hpp"
#include "objects/SpikeTrap.hpp"
#include "player/RunnerGame.hpp"
#include "rooms/Room.hpp"
#include "rooms/RoomData.hpp"

namespace quorvex::test {
namespace {

constexpr float CELL = 0.25f;
constexpr float PIXEL = 1.0f / 64;

bool started(const std::string& clip) {
    const auto& clips = engine::Audio::startedClips();
    return std::find(clips.begin(), clips.end(), clip) != clips.end();
}

class Hazards : public RunnerGame {
protected:
    // Begins in `layout`, as `--room start_dressed:hard` or `:mirror` would.
    void startAs(const Layout& layout, const std::string& version) {
        std::string error;
        if (!version.empty()) {
            ASSERT_TRUE(RunStart::choose("start_dressed:" + version, {}, error)) << error;
        }
        start(layout);
    }
    template <class T>
    T& only() {
        T* found = nullptr;
        for (engine::GameObject* child : controller().currentRoom->children()) {
            if (T* t = child->get<T>()) found = t;
        }
        EXPECT_NE(found, nullptr);
        return *found;
    }
    const engine::Sprite* shown(const engine::Component& c) {
        return c.gameObject().get<engine::SpriteRenderer>()->sprite();
    }
};

// The character runs along the floor (row 23) under an icicle of column 6:
// two rows up with the cell between empty, or three rows up with a wall in
// the row below it (the runner needs two free rows).
struct ScanCase {
    std::string name;
    bool wall;
    bool hardOnly;  // the wall is in the hard version only
    std::string version;
    bool triggers;
};
void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }

class IcicleScan : public Hazards, public ::testing::WithParamInterface<ScanCase> {};

TEST_P(IcicleScan, ACharacterBelowSetsItOffUnlessAWallOfThisRoomIsBetween) {
    const ScanCase& c = GetParam();
    const int row = c.wall ? 20 : 21;
    Layout l = boxRoom({});
    l.active[23] = "..@...........";
    l.active[static_cast<std::size_t>(row)][6] = 'I';
    l.objects = {{'I', "icicle_wall"}};
    l.tiles[static_cast<std::size_t>(row)][6] = 'I';
    l.tileObjects = {{'I', "icicle"}};
    if (c.wall) l.tiles[21][6] = '#';
    l.flags.assign(32, "..............");
    if (c.hardOnly) l.flags[21][6] = 'H';
    startAs(l, c.version);
    bool passedBelow = false;
    for (int frame = 0; frame < 120 && !passedBelow; ++frame) {
        frames(1);
        passedBelow = hero().xPos == 6 && hero().yPos == 23;
    }
    ASSERT_TRUE(passedBelow);
    frames(2);
    EXPECT_EQ(only<Icicle>().fallTimer > 0, c.triggers);
    EXPECT_EQ(started("sfx/icicle_trigger"), c.triggers);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IcicleScan,
    ::testing::Values(ScanCase{"EmptyCellBetween", false, false, "", true},
                      ScanCase{"WallBetween", true, false, "", false},
                      ScanCase{"HardOnlyWallInTheEasyRoom", true, true, "", true},
                      ScanCase{"HardOnlyWallInTheHardRoom", true, true, "hard", false}),
    [](const auto& info) { return info.param.name; });

// The icicle hangs at column 3 of row 10 over an open column down to the
// floor (row 24); the character runs in a pocket of its own to the right.
Layout icicleOverTheFloor() {
    Layout l = boxRoom({});
    for (int r = 0; r < 24; ++r) l.tiles[r][8] = '#';
    l.tiles[10][3] = 'I';
    l.tileObjects = {{'I', "icicle"}};
    l.active[10][3] = 'I';
    l.active[23][10] = '@';
    l.objects = {{'I', "icicle_wall"}};
    return l;
}

class IcicleInRoom : public Hazards, public ::testing::WithParamInterface<std::string> {};

// Built in a mirrored room, the icicle still knows its layout cell, hangs
// from that cell's active object and shatters at the middle of its cell.
TEST_P(IcicleInRoom, FindsItsOwnCellAndShattersOnItsMiddle) {
    const bool mirrored = GetParam() == "mirror";
    startAs(icicleOverTheFloor(), mirrored ? "mirror" : "");
    frames(1);
    Icicle& icicle = only<Icicle>();
    EXPECT_EQ(icicle.xPos, 3);
    EXPECT_EQ(icicle.yPos, 10);
    EXPECT_EQ(icicle.roomFlipped, mirrored ? -1 : 1);
    const Room& room = *controller().currentRoom->get<Room>();
    ASSERT_TRUE(icicle.tileAbove);
    EXPECT_EQ(icicle.tileAbove.get(), room.roomData->aGrid.at(3, 10)->go.get());
    icicle.fall();
    framesUntil([&] { return icicle.breakTimer > 0; });
    ASSERT_EQ(icicle.breakTimer, 1);
    EXPECT_EQ(shown(*icicle.tileAbove->get<engine::SpriteRenderer>()), icicle.animTileSprites[41]);
    frames(1);
    // The cell's middle: column 3 from the left, or from the right mirrored.
    const float middle = (mirrored ? 13 - 3 : 3) * CELL + CELL / 2;
    EXPECT_NEAR(icicle.gameObject().localPosition().x, middle, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Rooms, IcicleInRoom, ::testing::Values("plain", "mirror"),
                         [](const auto& info) { return info.param; });

// Rest, 40 steps of warning, the fall at 0.055 a step until the tip (27
// pixels below the origin, which hangs 4.9 pixels into its cell) reaches the
// floor's cell, then 18 steps of shattering, harmless from the fifth.
TEST_F(Hazards, AnIcicleWarnsFortyStepsFallsAndShattersWhereItsTipMeetsTheFloor) {
    start(icicleOverTheFloor());
    frames(1);
    Icicle& icicle = only<Icicle>();
    const float hung = -10 * CELL - 4.9f * PIXEL;
    EXPECT_NEAR(icicle.gameObject().localPosition().y, hung, 1e-5f);
    EXPECT_EQ(shown(icicle), icicle.animWarningSprites[0]);

    icicle.fall();
    icicle.fall();  // a second call does not restart the warning
    EXPECT_EQ(icicle.fallTimer, 1);
    for (int step = 1; step <= 40; ++step) {
        frames(1);
        ASSERT_EQ(shown(icicle), icicle.animWarningSprites[static_cast<std::size_t>(step)]);
        EXPECT_EQ(started("sfx/icicle7"), step == 40) << step;
        engine::Audio::clearStartedClips();
    }
    EXPECT_NEAR(icicle.gameObject().localPosition().y, hung, 1e-5f);

    // From -164.9 pixels the tip at -191.9 reaches the floor's top row (-384)
    // after 55 steps of 3.52 pixels, while the origin is still in row 22.
    int fallingSteps = 0;
    while (icicle.breakTimer == 0 && fallingSteps < 200) {
        frames(1);
        ++fallingSteps;
        if (icicle.breakTimer == 0) {
            EXPECT_NEAR(icicle.gameObject().localPosition().y, hung - 0.055f * fallingSteps, 1e-4f);
        }
    }
    EXPECT_EQ(fallingSteps, 55);
    EXPECT_EQ(icicle.yPos, 24);
    EXPECT_TRUE(started("sfx/icicle_hit"));
    EXPECT_GT(controller().screenShakeYValue, 0);

    auto* collider = icicle.gameObject().get<engine::BoxCollider>();
    for (int step = 1; step <= 18; ++step) {
        frames(1);
        EXPECT_EQ(collider->enabled(), step < 5) << step;
        EXPECT_EQ(icicle.gameObject().activeSelf(), step < 18) << step;
    }
}

TEST_F(Hazards, TouchingAnIcicleShattersItAndKills) {
    Layout l = boxRoom({});
    l.active[23] = "..@...........";
    // Hanging from row 22, the ice reaches down into the character's row.
    l.tiles[22][7] = 'I';
    l.tileObjects = {{'I', "icicle"}};
    l.active[22][7] = 'I';
    l.objects = {{'I', "icicle_wall"}};
    start(l);
    framesUntil([&] { return hero().isDead(); }, 200);
    ASSERT_TRUE(hero().isDead());
    EXPECT_EQ(hero().deathCause, "icicle");
    EXPECT_GE(only<Icicle>().breakTimer, 1);
}

// The first touch starts the count; from its 28th value, 27 steps later, the
// spikes are out and kill.
TEST_F(Hazards, ASpikeTrapComesOutTwentySevenStepsAfterTheFirstTouchForGood) {
    Layout l = boxRoom({});
    l.active[23] = "..........@...";
    l.tiles[23][4] = 'T';
    l.tileObjects = {{'T', "trap_spikes"}};
    start(l);
    SpikeTrap& trap = only<SpikeTrap>();
    auto* display = trap.gameObject().get<engine::SpriteRenderer>();
    EXPECT_FALSE(display->enabled());
    trap.trigger();
    for (int step = 1; step <= 40; ++step) {
        frames(1);
        trap.trigger();  // later touches do not restart the count
        ASSERT_EQ(trap.getOut(), step >= 27) << step;
        EXPECT_EQ(display->enabled(), step >= 23) << step;
        EXPECT_EQ(started("sfx/spiketrap1"), step == 27) << step;
        engine::Audio::clearStartedClips();
        // Frames 0 to 4 every second step from the count's 24th value.
        if (step >= 23 && step <= 31 && step % 2 == 1) {
            EXPECT_EQ(display->sprite(), trap.animSprites[static_cast<std::size_t>(step - 23) / 2])
                << step;
        }
    }
}

// A runner crosses the trap (harmless: its first touch), turns at the wall
// and dies on the way back, the spikes being out.
TEST_F(Hazards, ARunnerCrossesASpikeTrapOnceAndDiesOnItsWayBack) {
    Layout l = boxRoom({});
    l.active[23] = "..@...........";
    l.tiles[23][5] = 'T';
    l.tileObjects = {{'T', "trap_spikes"}};
    start(l);
    int crossedAt = -1;
    framesUntil(
        [&] {
            if (crossedAt < 0 && hero().xPos > 6)
                crossedAt = static_cast<int>(engine::Time::frameCount());
            return hero().isDead();
        },
        900);
    ASSERT_GT(crossedAt, 0) << "the runner never got past the trap";
    ASSERT_TRUE(hero().isDead());
    EXPECT_EQ(hero().deathCause, "trap_spikes");
    EXPECT_LT(hero().xPos, 7);
}

TEST_F(Hazards, AMineBlinksOnTheRoomClockUntilTouchedThenExplodesOnItsMiddleAndIsGone) {
    Layout l = boxRoom({});
    l.active[23] = "..@......x....";
    l.objects = {{'x', "mine"}};
    start(l);
    Mine& mine = only<Mine>();
    for (int i = 0; i < 20; ++i) {
        frames(1);
        ASSERT_EQ(shown(mine),
                  mine.animSprites[static_cast<std::size_t>(controller().timer / 2 % 15)]);
    }
    framesUntil([&] { return hero().isDead(); }, 300);
    ASSERT_TRUE(hero().isDead());
    EXPECT_EQ(hero().deathCause, "mine");
    ASSERT_EQ(mine.explodeTimer, 1);
    EXPECT_TRUE(started("sfx/explosion1"));
    const engine::Vec3 before = mine.gameObject().localPosition();
    for (int step = 1; step <= 17; ++step) {
        frames(1);
        if (step == 3) mine.explode();  // touched again while exploding: it goes on
        ASSERT_EQ(mine.explodeTimer, step + 1);
        EXPECT_EQ(shown(mine), mine.explosionSprites[static_cast<std::size_t>(step - 1)]);
        EXPECT_EQ(mine.gameObject().activeSelf(), step < 17) << step;
    }
    EXPECT_NEAR(mine.gameObject().localPosition().x, before.x + CELL / 2, 1e-5f);
    EXPECT_NEAR(mine.gameObject().localPosition().y, before.y - CELL / 2, 1e-5f);
}

}  // namespace
}  // namespace quorvex::test
