/*
 * Checks, step by step, how the path-following creatures and the wielder move, sound, draw, kill
 * and burst, in small rooms drawn as text. A test puts letters and paths into a layout, builds it
 * with start(), fetches the component it wants and then advances the game with frames() or
 * framesUntil(), reading timers, sprites and positions between steps. The order matters: the
 * layout and the chosen start must be complete before start(), and components can be fetched only
 * after it. The started-clip log is shared state, so tests that count sounds clear it first. Most
 * expectations are exact step counts, so an added or dropped frames() call shifts whatever is
 * checked after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Audio.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/Templates.hpp"
#include "game/RunStart.hpp"
#include "objects/EnemyOnPath.hpp"
#include "objects/HopperEnemy.hpp"
#include "objects/Wielder.hpp"
#include "player/RunnerGame.hpp"
#include "rooms/Room.hpp"
#include "rooms/RoomCatalogue.hpp"
#include "rooms/RoomData.hpp"

namespace quorvex::test {
namespace {

// World units: a cell is 0.25 and a pixel 1/64, so a cell is 16 pixels wide. Rows count downwards
// while y grows upwards, which puts the centre of row 23 at -23.5 * 0.25 = -5.875.
constexpr float CELL = 0.25f;
constexpr float PIXEL = 1.0f / 64;

// A creature of the layout: its letter ('e', 'g', 'r' the walker's three
// variants, 'h' the hopper), its cell and its path (none: it stands still).
struct Placed {
    char letter;
    int column, row;
    std::vector<engine::Vec2> path = {};
};

// The box room (floor top at row 24) with creatures on its floor or
// wherever they are put, and the character shut in a pocket at the top
// right, at column 12 of row 5, out of every creature's sight and to the
// right of all of them.
Layout creatureRoom(const std::vector<Placed>& creatures, bool pocketed = true) {
    // With `pocketed` false no '@' is written here, and the tests that ask for this place the
    // character themselves.
    Layout l = boxRoom();
    if (pocketed) {
        l.tiles[5] = "#..........#.#";
        l.tiles[6] = "##############";
        l.active[5][12] = '@';
    }
    l.objects = {{'e', "enemy1"}, {'g', "enemy2"}, {'r', "enemy3"}, {'h', "hopper"}};
    for (const Placed& p : creatures) {
        // Creatures are written after the pocket, so a creature put on a pocket cell would replace
        // what is there. The path is tied to the creature by the same column and row, and an empty
        // path adds nothing to the layout.
        l.active[static_cast<std::size_t>(p.row)][static_cast<std::size_t>(p.column)] = p.letter;
        if (!p.path.empty()) l.extra += pathXml(p.column, p.row, p.path);
    }
    return l;
}

// A clip's starts since the last clear.
int starts(const std::string& clip) {
    // The log holds one entry per start, so the same clip started twice counts as two.
    const auto& clips = engine::Audio::startedClips();
    return static_cast<int>(std::count(clips.begin(), clips.end(), clip));
}

class Enemies : public RunnerGame {
protected:
    // The object the builder made for the active-layer cell.
    template <class T>
    T& at(int column, int row) {
        // The lookup goes by the cell of the layout, not by where the object is now, so it also
        // works in a mirrored room and after the creature has walked away. T may be the shared
        // base PathCreature, which lets one test body serve walkers and hoppers.
        const Tile* t = Persistent::instance->currentRoomData->aGrid.at(column, row);
        T* c = t && t->go ? t->go->get<T>() : nullptr;
        EXPECT_NE(c, nullptr) << column << "," << row;
        return *c;
    }
    // Local x, in cells, of the centre of column `column`.
    static float centreOf(int column) { return (column + 0.5f) * CELL; }
};

// ---- the templates ---------------------------------------------------------

TEST_F(Enemies, EachCreatureHasItsListsAtTheLengthsItsAnimationsUse) {
    start(creatureRoom({{'e', 2, 23}, {'g', 4, 23}, {'r', 6, 23}, {'h', 8, 23}}));
    frames(2);
    const auto& walker = at<EnemyOnPath>(2, 23);
    EXPECT_EQ(walker.animSprites1.size(), 12u);
    EXPECT_EQ(walker.animSprites2.size(), 12u);
    EXPECT_EQ(walker.animSprites3.size(), 12u);
    EXPECT_EQ(walker.inactiveSprites3.size(), 12u);
    // The lengths follow from how the animations index their lists: a turn shows sprite t / 2 for
    // t up to 30, so it reaches index 15 and needs 16 sprites. The impact shows one sprite a step
    // for 14 steps, so a longer list does no harm and only a minimum is checked.
    EXPECT_EQ(walker.turnSprites.size(), 16u);
    EXPECT_GE(walker.impactSprites.size(), 14u);
    EXPECT_EQ(walker.debrisSprites.size(), 10u);
    const auto& hopper = at<HopperEnemy>(8, 23);
    EXPECT_EQ(hopper.idleSprites.size(), 12u);
    EXPECT_EQ(hopper.jumpSprites.size(), 24u);
    EXPECT_GE(hopper.impactSprites.size(), 14u);
    EXPECT_EQ(hopper.debrisSprites.size(), 10u);
    // The wielder has no letter in these layouts, so it is made straight from its template, with
    // the current room as its parent. Its wield reaches sprite 28 / 2 = 14, hence at least 15
    // sprites.
    engine::GameObject* w =
        engine::Templates::instantiate("wielder", {0, 0, 0}, controller().currentRoom.get());
    ASSERT_NE(w, nullptr);
    EXPECT_GE(w->get<Wielder>()->sprites.size(), 15u);
    EXPECT_EQ(w->label(), "background");

    // Each variant walks with its own frames; the builder set the variant.
    EXPECT_EQ(walker.variant, 1);
    EXPECT_EQ(at<EnemyOnPath>(4, 23).variant, 2);
    EXPECT_EQ(at<EnemyOnPath>(6, 23).variant, 3);
    // Asks only whether the sprite on display belongs to the list, not which frame it is, so the
    // check does not depend on the animation's phase. The lists are all read from the first
    // walker, which works because the instances share their sprites.
    const auto shows = [](const EnemyOnPath& e, const engine::FrameList& list) {
        return std::find(list.begin(), list.end(), e.spriteRenderer->sprite()) != list.end();
    };
    EXPECT_TRUE(shows(walker, walker.animSprites1));
    EXPECT_TRUE(shows(at<EnemyOnPath>(4, 23), walker.animSprites2));
    // With the character out of sight the third variant is not charging, and it then draws from
    // its inactive list rather than from animSprites3.
    EXPECT_TRUE(shows(at<EnemyOnPath>(6, 23), walker.inactiveSprites3));
    for (auto* o : {&walker.gameObject(), &hopper.gameObject()}) EXPECT_EQ(o->label(), "deadly");
}

// ---- the walker's patrol and sirens -----------------------------------------

TEST_F(Enemies, AWalkerPatrolsItsPathAtCruiseSpeedFacingTheWayItGoes) {
    start(creatureRoom({{'e', 4, 23, {{4, 23}, {6, 23}}}}));
    auto& walker = at<EnemyOnPath>(4, 23);
    engine::GameObject& o = walker.gameObject();
    frames(3);
    // The speed is taken as the difference over a single step, so the steps run beforehand do not
    // enter into it.
    float x = o.localPosition().x;
    frames(1);
    EXPECT_NEAR(o.localPosition().x - x, 0.01f, 1e-6f);
    EXPECT_FALSE(walker.facingRight) << "going right: the art, facing left, is mirrored";
    EXPECT_EQ(o.localScale().x, -1);
    // Two cells are 0.5 units, about 50 steps at 0.01 a step, so the limit of 200 is reached only
    // if the walker fails to turn.
    framesUntil([&] { return walker.facingRight; }, 200);
    ASSERT_TRUE(walker.facingRight) << "turned back at the end of its path";
    EXPECT_EQ(o.localScale().x, 1);
    // Snapped onto the end point, then one step back.
    EXPECT_NEAR(o.localPosition().x, centreOf(6) - 0.01f, 1e-6f);
    EXPECT_FLOAT_EQ(o.localPosition().y, -23.5f * CELL);
    x = o.localPosition().x;
    frames(1);
    EXPECT_NEAR(o.localPosition().x - x, -0.01f, 1e-6f);
}

struct SirenCase {
    const char* name;
    char letter;
    bool sirens;
};

// Combines the helpers of Enemies with a test parameter; the other parameterised fixtures below
// are built the same way.
class Sirens : public Enemies, public ::testing::WithParamInterface<SirenCase> {};

TEST_P(Sirens, SoundEveryTwentyThirdStepOfTheFirst119OnScreen) {
    const SirenCase& k = GetParam();
    start(creatureRoom({{k.letter, 6, 23}}));
    auto& creature = at<PathCreature>(6, 23);
    engine::Audio::clearStartedClips();
    int sirens = 0;
    // Runs far beyond the 119 steps, so that a siren sounding too late would be caught by the
    // check on the creature's own timer.
    for (int i = 0; i < 400; ++i) {
        frames(1);
        // A rise in the count means that a siren started in this very step, so the two timers read
        // below belong to that step. Two clocks are involved: the controller's timer sets the
        // rhythm and the creature's timer sets the limit.
        if (starts("sfx/enemy_siren2") == sirens) continue;
        sirens = starts("sfx/enemy_siren2");
        EXPECT_EQ(controller().timer % 23, 10) << "at step " << controller().timer;
        EXPECT_LE(creature.timer, 119);
    }
    // 119 steps hold five or six of every 23rd.
    if (k.sirens) {
        EXPECT_GE(sirens, 5);
        EXPECT_LE(sirens, 6);
    } else {
        EXPECT_EQ(sirens, 0);
    }
}

// The last argument turns a case's name into the test's name, which GoogleTest allows to hold only
// letters, digits and underscores and requires to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Kinds, Sirens,
                         ::testing::Values(SirenCase{"Walker", 'e', true},
                                           SirenCase{"SpikedWalker", 'g', true},
                                           SirenCase{"Charger", 'r', false},
                                           SirenCase{"Hopper", 'h', true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the charger's sight ------------------------------------------------------

// Along the floor row 23: a wall at column 7 right next to the charger at
// 6, a spring at 5 (no wall), a wall at 3 that only the hard version has.
Layout sightRoom() {
    Layout l = creatureRoom({{'r', 6, 23}});
    l.tiles[23] = "#..#.S.#.....#";
    // The flags need a row for each of the 32 rows and a character for each of the 14 columns. The
    // wall at column 3 is drawn in the tiles like the others; the 'H' at the same place is what
    // limits it to the hard version.
    l.flags.assign(32, "..............");
    l.flags[23][3] = 'H';
    return l;
}

struct SightCase {
    const char* name;
    int column, row;  // the character's cell, as the layout counts
    bool grounded, charging, hard, mirrored;
    bool seen;
};

class Sight : public Enemies, public ::testing::WithParamInterface<SightCase> {};

TEST_P(Sight, TheChargerSeesAlongItsRowBothWaysUpToTheFirstWall) {
    const SightCase& k = GetParam();
    // Must come before start(), which builds the room from this choice. The two assertions after
    // it make sure the wanted version was really built, since a case could otherwise pass in the
    // wrong room.
    RunStart::chosen = RunStart{std::string(RoomCatalogue::START_ROOM_NAME), k.hard, k.mirrored};
    start(sightRoom());
    ASSERT_EQ(controller().currentRoom->get<Room>()->hard, k.hard);
    ASSERT_EQ(controller().currentRoom->get<Room>()->flipped, k.mirrored);
    auto& charger = at<EnemyOnPath>(6, 23);
    frames(2);
    Character& c = hero();
    // The character's state is written by hand and the sight is asked for with no step in between,
    // so the answer rests on exactly these values and not on where the character really stands.
    c.xPos = k.column;
    c.yPos = k.row;
    c.grounded = k.grounded;
    charger.fastMode = k.charging;
    EXPECT_EQ(charger.playerInLineOfSight(), k.seen);
}

// The charger stands at column 6 of row 23. Column 4 is seen past the spring at 5; rows 22 to 24
// count as its row, rows 21 and 25 do not. The wall's own column 7 is still seen but column 10
// behind it is not, and column 1 is hidden only where the wall at 3 exists. A character in the air
// is seen only by a charger already charging. Mirroring changes no answer, because both are given
// in layout columns.
INSTANTIATE_TEST_SUITE_P(
    Cells, Sight,
    ::testing::Values(
        SightCase{"PastTheSpring", 4, 23, true, false, false, false, true},
        SightCase{"InTheAir", 4, 23, false, false, false, false, false},
        SightCase{"InTheAirWhileCharging", 4, 23, false, true, false, false, true},
        SightCase{"ARowAbove", 4, 22, true, false, false, false, true},
        SightCase{"ARowBelow", 4, 24, true, false, false, false, true},
        SightCase{"TwoRowsAbove", 4, 21, true, false, false, false, false},
        SightCase{"TwoRowsBelow", 4, 25, true, false, false, false, false},
        SightCase{"InTheWallsCell", 7, 23, true, false, false, false, true},
        SightCase{"BehindTheWall", 10, 23, true, false, false, false, false},
        SightCase{"BehindTheHardWallInTheNormalRoom", 1, 23, true, false, false, false, true},
        SightCase{"BehindTheHardWallInTheHardRoom", 1, 23, true, false, true, false, false},
        SightCase{"PastTheSpringMirrored", 4, 23, true, false, false, true, true},
        SightCase{"BehindTheWallMirrored", 10, 23, true, false, false, true, false},
        SightCase{"BehindTheHardWallMirroredAndHard", 1, 23, true, false, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The character drops onto the charger's row: in the air it is ignored, on
// the ground it is seen, and the charger comes at it at full speed.
TEST_F(Enemies, AChargerIgnoresTheCharacterInTheAirAndChargesOnceItLands) {
    Layout l = creatureRoom({{'r', 11, 23, {{11, 23}, {3, 23}}}}, false);
    // One row above the floor row, so the character starts in the air but already within the rows
    // the charger can see. Only being airborne keeps it from being noticed.
    l.active[22][2] = '@';
    start(l);
    auto& charger = at<EnemyOnPath>(11, 23);
    engine::Audio::clearStartedClips();
    bool landed = false;
    // The predicate also carries checks, so the rule about the airborne character is tested
    // throughout the wait and not just at its end. `landed` remembers whether the character has
    // touched the ground by the time the charge begins.
    const int steps = framesUntil([&] {
        if (!hero().grounded) {
            EXPECT_FALSE(charger.fastMode) << "the character is in the air on the next row";
        }
        landed = landed || hero().grounded;
        return charger.fastMode;
    });
    ASSERT_TRUE(charger.fastMode) << "after " << steps << " steps";
    EXPECT_TRUE(landed);
    EXPECT_EQ(starts("sfx/enemy4"), 1) << "the alert sounds at first sight";
    // One step is let pass so that the distance is measured over a step made wholly at charging
    // speed. It is negative because the charger runs left, towards the character.
    frames(1);
    const float x = charger.gameObject().localPosition().x;
    frames(1);
    EXPECT_NEAR(charger.gameObject().localPosition().x - x, -0.028f, 1e-5f);
    framesUntil([&] { return hero().isDead(); });
    EXPECT_TRUE(hero().isDead()) << "a touch from the side kills";
    // The cause of death reads "enemy1" even though this creature is the third variant.
    EXPECT_EQ(hero().deathCause, "enemy1");
    EXPECT_EQ(starts("sfx/enemy4"), 1) << "no second alert within 61 steps of charging";
}

// ---- the end of a charge ------------------------------------------------------

TEST_F(Enemies, AChargeOutOfSightRunsOutInTheThirtyNinthStep) {
    start(creatureRoom({{'r', 2, 23, {{2, 23}, {12, 23}}}}));
    auto& charger = at<EnemyOnPath>(2, 23);
    frames(3);
    // Set by hand, because the character in its pocket cannot be seen. The charger runs right, the
    // side the character is on, so nothing turns it, and 39 steps of 0.028 cover about 1.09 units,
    // less than half of its ten-cell path.
    charger.fastMode = true;
    const engine::GameObject& o = charger.gameObject();
    int steps = 0;
    float x = o.localPosition().x;
    while (charger.fastMode && steps < 100) {
        frames(1);
        ++steps;
        // The first step and the one that ends the charge are left out, so only steps that lie
        // fully inside the charge are held to its speed.
        if (steps > 1 && charger.fastMode) {
            EXPECT_NEAR(o.localPosition().x - x, 0.028f, 1e-5f) << "step " << steps;
        }
        x = o.localPosition().x;
    }
    EXPECT_EQ(steps, 39);
    // `x` still holds the position from the step that ended the charge, so two steps of cruising
    // must add 0.02.
    frames(2);
    EXPECT_NEAR(o.localPosition().x - x, 2 * 0.01f, 1e-5f) << "cruising again";
}

TEST_F(Enemies, AChargeOutOfSightEndsAtOnceWhereThePathTurnsTheCharger) {
    // The path is two cells, 0.5 units, which a charge covers in about 18 steps. The turn
    // therefore comes well before the 39 steps a charge out of sight would otherwise last.
    start(creatureRoom({{'r', 2, 23, {{2, 23}, {4, 23}}}}));
    auto& charger = at<EnemyOnPath>(2, 23);
    frames(3);
    charger.fastMode = true;
    const bool facing = charger.facingRight;
    const int steps = framesUntil([&] { return charger.facingRight != facing; }, 100);
    EXPECT_LT(steps, 39);
    EXPECT_FALSE(charger.fastMode) << "ended in the step it turned";
    // A turn on the spot would have set turnTimer, so its being zero tells the two ways of turning
    // apart.
    EXPECT_EQ(charger.turnTimer, 0) << "turned by its path, not on the spot";
}

TEST_F(Enemies, ACharacterBehindAChargingWalkerTurnsItRoundOnTheSpot) {
    // Going left, with the character (in its pocket) far to the right.
    start(creatureRoom({{'r', 8, 23, {{8, 23}, {1, 23}}}}));
    auto& charger = at<EnemyOnPath>(8, 23);
    const engine::GameObject& o = charger.gameObject();
    frames(3);
    charger.fastMode = true;
    frames(1);
    ASSERT_EQ(charger.turnTimer, 1);
    EXPECT_TRUE(charger.facingRight) << "still facing left";
    const float x = o.localPosition().x;
    // Sprite t / 2 gives index 0 for one step, indices 1 to 14 for two steps each and index 15 for
    // the last, at t = 30. The following step ends the turn, resets the timer and only then
    // changes the facing.
    for (int t = 1; t <= 30; ++t) {
        frames(1);
        EXPECT_EQ(charger.spriteRenderer->sprite(), charger.turnSprites[t / 2]) << t;
        EXPECT_FLOAT_EQ(o.localPosition().x, x) << "does not move while turning";
    }
    frames(1);
    EXPECT_EQ(charger.turnTimer, 0) << "a turn lasts 31 steps";
    EXPECT_FALSE(charger.facingRight);
    EXPECT_FALSE(charger.fastMode);
    EXPECT_FLOAT_EQ(o.localPosition().x, x);
    frames(2);
    EXPECT_GT(o.localPosition().x, x) << "back along its path";
}

// ---- the hopper ---------------------------------------------------------------

struct HopCase {
    const char* name;
    int pathEnd;     // the column its path leads to from column 4
    int landColumn;  // where the first hop lands
};

class Hop : public Enemies, public ::testing::WithParamInterface<HopCase> {};

TEST_P(Hop, PausesFortyFourStepsHopsFortyOneAndLandsOnACellCentre) {
    const HopCase& k = GetParam();
    // The cast is needed because braces do not allow a narrowing conversion from int to float.
    start(creatureRoom({{'h', 4, 23, {{4, 23}, {static_cast<float>(k.pathEnd), 23}}}}));
    auto& hopper = at<HopperEnemy>(4, 23);
    const engine::GameObject& o = hopper.gameObject();
    const float floor = -23.5f * CELL;
    // jumpTimer becomes 1 in the step that begins a hop, and pauseTimer becomes 1 in the step that
    // lands it. The waits use these as edges, so the step counts of pause and hop join without a
    // gap.
    const int pause = framesUntil([&] { return hopper.jumpTimer == 1; });
    EXPECT_EQ(pause, 44);
    EXPECT_FLOAT_EQ(o.localPosition().x, centreOf(4)) << "still while pausing";
    float top = floor;
    const int hop = framesUntil([&] {
        // The highest point is gathered while waiting, since the hopper is back on the floor when
        // the wait ends. The peak of 210 / 245 is about 0.857 units, or nearly three and a half
        // cells.
        top = std::max(top, o.localPosition().y);
        return hopper.pauseTimer == 1;
    });
    EXPECT_EQ(hop, 41);
    EXPECT_NEAR(top - floor, 210.0f / 245.0f, 1e-4f);
    EXPECT_FLOAT_EQ(o.localPosition().x, centreOf(k.landColumn));
    EXPECT_FLOAT_EQ(o.localPosition().y, floor);
    EXPECT_EQ(framesUntil([&] { return hopper.jumpTimer == 1; }), 44) << "the next pause";
}

INSTANTIATE_TEST_SUITE_P(Legs, Hop,
                         ::testing::Values(HopCase{"TwoCellsOn", 6, 6},
                                           HopCase{"OneCellLegEndsOverItsEnd", 5, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- stomps --------------------------------------------------------------------

struct StompCase {
    const char* name;
    char letter;
    bool fromAbove;
    // The hopper's case starts at row 17 instead, six rows above the creature rather than
    // thirteen, so that the fall ends before the first pause of 44 steps is over.
    int dropRow = 10;  // from above: where the character starts its fall
};

class Stomp : public Enemies, public ::testing::WithParamInterface<StompCase> {};

// From above: the character falls onto the creature at column 3 (onto a
// hopper during its first pause); from the side: it lands at column 1 and
// runs into it at column 8.
TEST_P(Stomp, AJumpKillFromAboveBurstsTheCreatureAndASideTouchKills) {
    const StompCase& k = GetParam();
    const int column = k.fromAbove ? 3 : 8;
    Layout l = creatureRoom({{k.letter, column, 23}}, false);
    l.active[static_cast<std::size_t>(k.fromAbove ? k.dropRow : 22)][k.fromAbove ? 3 : 1] = '@';
    start(l, {}, Character::PLUMBER, true);
    auto& creature = at<PathCreature>(column, 23);
    float bounce = 0, above = 0;
    // Stops at whichever comes first: the character's death, the creature's burst or the limit.
    // `bounce` and `above` then hold the values from the step of the contact itself, before
    // gravity or a further step can change them.
    for (int i = 0; i < 300 && !hero().isDead() && creature.destroyedTimer == 0; ++i) {
        frames(1);
        bounce = velocity().y;
        above = position().y - creature.gameObject().position().y;
    }
    if (!k.fromAbove) {
        EXPECT_TRUE(hero().isDead());
        EXPECT_EQ(creature.destroyedTimer, 0);
        return;
    }
    ASSERT_EQ(creature.destroyedTimer, 1) << "burst by the stomp";
    EXPECT_FALSE(hero().isDead());
    // The stomp happens with the character's origin more than 12 pixels, 0.1875 units, above the
    // creature's, and sends it upwards at 3.4.
    EXPECT_GT(above, 12 * PIXEL);
    EXPECT_FLOAT_EQ(bounce, 3.4f);
    // It stays harmless while bursting, wherever the character comes down.
    frames(150);
    EXPECT_FALSE(hero().isDead());
}

INSTANTIATE_TEST_SUITE_P(Creatures, Stomp,
                         ::testing::Values(StompCase{"WalkerFromAbove", 'e', true},
                                           StompCase{"WalkerFromTheSide", 'e', false},
                                           StompCase{"HopperFromAbove", 'h', true, 17},
                                           StompCase{"HopperFromTheSide", 'h', false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Enemies, ABurstCreatureLeavesTenFallingPiecesAndAnImpactWhereItStood) {
    start(creatureRoom({{'e', 4, 23, {{4, 23}, {9, 23}}}}));
    auto& walker = at<EnemyOnPath>(4, 23);
    // Lets the walker leave its starting cell, so that pieces appearing at that cell instead of at
    // the walker would be noticed.
    frames(20);
    engine::Audio::clearStartedClips();
    engine::GameObject& room = *controller().currentRoom;
    const std::size_t before = room.children().size();
    const engine::Vec3 spot = walker.gameObject().localPosition();
    // Called directly, without a character. The sound, the shake and the new objects are all
    // checked before another step runs, so destroy() itself has to produce them.
    walker.destroy();
    EXPECT_EQ(starts("sfx/enemy_explosion"), 1);
    EXPECT_FLOAT_EQ(controller().screenShakeXValue, 3.5f * PIXEL);
    EXPECT_FLOAT_EQ(controller().screenShakeYValue, 3.5f * PIXEL);
    ASSERT_EQ(room.children().size(), before + 11) << "ten pieces and the impact";
    for (int i = 0; i < 10; ++i) {
        const engine::GameObject& piece = *walker.debris[static_cast<std::size_t>(i)];
        // The pieces hang from the room and not from the walker, so their local positions can be
        // compared directly with the walker's.
        EXPECT_EQ(piece.parent(), &room);
        EXPECT_EQ(piece.get<engine::SpriteRenderer>()->sprite(),
                  walker.debrisSprites[static_cast<std::size_t>(i)]);
        const engine::Vec3 p = piece.localPosition();
        EXPECT_LE(std::abs(p.x - spot.x), 0.11f + 1e-6f);
        // The scatter is centred 5 pixels above the walker, about 0.078 units, so a piece can
        // start between roughly 0.032 below and 0.188 above its origin.
        EXPECT_LE(std::abs(p.y - spot.y - 5 * PIXEL), 0.11f + 1e-6f);
        EXPECT_FLOAT_EQ(p.z, spot.z - 0.5f);
        // Upwards speeds are positive, so a piece first rises and then falls. The values are
        // random within these bounds, which is why ranges are checked here.
        const engine::Vec2 v = walker.debrisSpeed[static_cast<std::size_t>(i)];
        EXPECT_LE(std::abs(v.x), 0.03f);
        EXPECT_GE(v.y, 0.05f);
        EXPECT_LE(v.y, 0.1f);
    }
    const engine::GameObject& impact = *walker.impact;
    EXPECT_FLOAT_EQ(impact.localPosition().y, spot.y + 9 * PIXEL);
    EXPECT_FLOAT_EQ(impact.localPosition().z, spot.z + 2);
    const auto* burst = impact.get<engine::SpriteRenderer>();
    for (int t = 1; t <= 14; ++t) {
        frames(1);
        EXPECT_FALSE(walker.spriteRenderer->enabled());
        EXPECT_EQ(burst->sprite(), walker.impactSprites[static_cast<std::size_t>(t - 1)]) << t;
    }
    // The timer starts over at 1 and not at 0, because 0 stands for a creature that has not burst.
    EXPECT_EQ(walker.destroyedTimer, 1) << "the burst's fourteen steps wrap";
    EXPECT_FALSE(burst->enabled()) << "the impact is gone for good";
    frames(100);
    EXPECT_EQ(walker.gameObject().localPosition(), spot) << "it no longer walks";
    // By now the pieces have reached their greatest falling speed and stay at it. The sideways
    // speed of the first has dropped to at most 14 percent of the largest starting value, 0.0042.
    for (const engine::Vec2 v : walker.debrisSpeed) EXPECT_FLOAT_EQ(v.y, -0.18f);
    EXPECT_NEAR(walker.debrisSpeed[0].x, 0, 0.03f * 0.14f);
}

// ---- the wielder ----------------------------------------------------------------

TEST_F(Enemies, TheWielderWalksItsSquareAndWieldsAfterTheLeftAndRightLegs) {
    start(creatureRoom({}));
    engine::GameObject& o = *engine::Templates::instantiate("wielder", {5 * CELL, -10 * CELL, 2.5f},
                                                            controller().currentRoom.get());
    auto& w = *o.get<Wielder>();
    // startPos is read only after this first step. The same step already moves the wielder down by
    // one pixel, which is why the first offset checked is -1 and not 0.
    frames(1);
    const engine::Vec3 start = w.startPos;
    EXPECT_FLOAT_EQ(start.y, -10 * CELL + CELL / 2) << "half a cell up";
    EXPECT_FLOAT_EQ(start.x, 5 * CELL);
    // Offsets are turned into pixels from the start, so that a step of the walk is a whole number.
    const auto moved = [&] {
        const engine::Vec3 p = o.position();
        return engine::Vec2{(p.x - start.x) / PIXEL, (p.y - start.y) / PIXEL};
    };
    const auto near = [](engine::Vec2 a, engine::Vec2 b) {
        return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f;
    };
    EXPECT_TRUE(near(moved(), {0, -1}));
    // With the step already made this is the 40th: 20 + 1 + 19. The wield begins in the same step
    // that ends the left leg, so its timer already reads 1.
    frames(39);  // 20 steps down, one still, 19 left
    EXPECT_TRUE(near(moved(), {-19, -20}));
    EXPECT_EQ(w.wieldTimer, 1);
    for (int t = 1; t <= 29; ++t) {
        frames(1);
        // Sprites 0 to 14 are shown through the 28th step. The 29th ends the wield and goes back
        // to sprite 0, so it is checked separately after the loop.
        if (t < 29) {
            EXPECT_EQ(w.spriteRenderer->sprite(), w.sprites[static_cast<std::size_t>(t / 2)]);
        }
    }
    EXPECT_EQ(w.wieldTimer, 0) << "a wield lasts 29 steps";
    EXPECT_EQ(w.spriteRenderer->sprite(), w.sprites[0]);
    EXPECT_TRUE(near(moved(), {-19, -20}));
    frames(39);  // 19 up, one still, 19 right
    EXPECT_TRUE(near(moved(), {0, 0})) << "back at its start";
    EXPECT_EQ(w.wieldTimer, 1);
    frames(29 + 1 + 19);  // the wield, the turn of the square, 19 down
    EXPECT_TRUE(near(moved(), {0, -19})) << "later rounds go down 19 steps";
    // Two single steps show the corner: the first stands still and the second starts the left leg.
    // Had the leg down still been 20 steps long, the first would have reached -20.
    frames(1);
    EXPECT_TRUE(near(moved(), {0, -19}));
    frames(1);
    EXPECT_TRUE(near(moved(), {-1, -19}));
}

}  // namespace
}  // namespace quorvex::test
