/*
 * Plays short games frame by frame and checks what a character's upgrade changes: stomping an
 * enemy, teleporting out through an exit, and starting with a score of 3. Each test builds a
 * layout, starts a game with a character and an upgrade flag, then advances frames and reads the
 * character and controller between them. Key presses are scripted by frame number, so they have to
 * be fixed before the game starts. Enemies go in afterwards, because they are placed inside the
 * controller's current room.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/BoxCollider.hpp"
#include "engine/Scenes.hpp"
#include "player/DeathGame.hpp"
#include "player/TouchTargets.hpp"
#include "rooms/Layers.hpp"
#include "rooms/Room.hpp"

namespace quorvex::test {
namespace {

// An enemy as the room's enemies are made: a deadly trigger, its pivot at
// its feet.
class TestEnemy : public engine::Component, public Stompable {
public:
    bool blowingUp = false;
    // A count rather than a flag, so that a second destruction of the same enemy would also fail
    // the test.
    int destroyed = 0;
    bool isBlowingUp() const override { return blowingUp; }
    void destroy() override {
        ++destroyed;
        blowingUp = true;
    }
};

constexpr const char* ENEMY = "test_enemy";
constexpr float ENEMY_SIZE = 0.1875f;
// Row 24 is the floor, and 24 cells of 0.25 put its top at -6.
constexpr float FLOOR_TOP = -6;

class Powerups : public DeathGame {
protected:
    // Call after `start`, as the enemy becomes part of the current room. `x` is its centre, since
    // the box has no sideways offset.
    TestEnemy& enemyOnTheFloorAt(float x) {
        engine::Templates::add(ENEMY, [](engine::GameObject& o) {
            o.setLabel("deadly");
            o.setLayer(Layers::ENEMIES);
            // Raising the box by half its size puts its bottom edge on the pivot, so it spans -6
            // to -5.8125 when standing on the floor.
            o.add<engine::BoxCollider>(engine::Vec2{ENEMY_SIZE, ENEMY_SIZE},
                                       engine::Vec2{0, ENEMY_SIZE / 2})
                .setTrigger(true);
            o.add<TestEnemy>();
        });
        engine::GameObject& o = engine::Templates::find(ENEMY)->instantiate(
            {x, FLOOR_TOP, 0}, controller().currentRoom.get());
        return *o.get<TestEnemy>();
    }
};

struct StompCase {
    const char* name;
    bool upgraded;
    bool fromAbove;
    bool alreadyBlowingUp;
    bool dies;
    int destroyed;
};

class Stomp : public Powerups, public ::testing::WithParamInterface<StompCase> {};

TEST_P(Stomp, OnlyAJumpKillFromAboveDestroysTheEnemy) {
    const StompCase& k = GetParam();
    // From above: falls from row 10 straight onto it; from the side: lands
    // at column 3 and runs into it at column 8.
    start(boxRoomWithHeroAt(3, k.fromAbove ? 10 : 22), {}, Character::PLUMBER, k.upgraded);
    // Half a cell is added to reach the column's centre: 0.875 for column 3, 2.125 for column 8.
    TestEnemy& enemy = enemyOnTheFloorAt(k.fromAbove ? 3 * 0.25f + 0.125f : 8 * 0.25f + 0.125f);
    enemy.blowingUp = k.alreadyBlowingUp;
    float bounce = 0;
    // A surviving character plays all 200 frames, so a late death or a second destruction is still
    // caught.
    for (int i = 0; i < 200 && !hero().isDead(); ++i) {
        const int before = enemy.destroyed;
        frames(1);
        // The speed is read in the very frame of the destruction, before later steps of gravity
        // can change it.
        if (enemy.destroyed > before) bounce = velocity().y;
    }
    EXPECT_EQ(hero().isDead(), k.dies);
    EXPECT_EQ(enemy.destroyed, k.destroyed);
    if (k.destroyed > 0) {
        EXPECT_FLOAT_EQ(bounce, 3.4f);  // the stomp's jump, units per second
    }
}

INSTANTIATE_TEST_SUITE_P(
    Plumber, Stomp,
    ::testing::Values(StompCase{"FromAbove", true, true, false, false, 1},
                      StompCase{"FromTheSide", true, false, false, true, 0},
                      StompCase{"FromAboveWithoutTheUpgrade", false, true, false, true, 0},
                      StompCase{"OneAlreadyBlowingUp", true, false, true, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct TeleportCase {
    const char* name;
    int exitColumn, exitRow;
    float x, y;  // expected landing spot, the room's origin being (0, 0)
    GameController::DIRECTIONS next;
};

class Teleport : public Powerups, public ::testing::WithParamInterface<TeleportCase> {};

TEST_P(Teleport, LandsOutsideTheRoomThroughTheFirstExitAndTheNextRoomIsEntered) {
    const TeleportCase& k = GetParam();
    Layout l = boxRoomWithHeroAt(3, 22);
    l.flags.assign(32, "..............");
    l.flags[static_cast<std::size_t>(k.exitRow)][static_cast<std::size_t>(k.exitColumn)] = 'X';
    start(l, "80 down\n", Character::NINJA, true);
    Character& c = hero();
    const engine::GameObject* first = controller().currentRoom.get();
    // The limit of 100 frames leaves room for the key press at frame 80. Stopping at the timer's
    // first non-zero value lets the checks below count exact teleport steps.
    framesUntil([&] { return c.teleportTimer > 0; }, 100);
    ASSERT_EQ(c.teleportTimer, 1) << "the sign was ready: the down key started it";

    frames(1);
    EXPECT_TRUE(c.invincible);
    EXPECT_FALSE(c.ninjutsuSign->activeSelf());
    EXPECT_EQ(c.teleportRoomCounter, 0);
    c.die();
    EXPECT_FALSE(c.isDead()) << "invincible while teleporting";

    // The move outside the room comes at teleport step 35.
    framesUntil([&] { return c.teleportTimer == 35; });
    EXPECT_NEAR(position().x, k.x, 1e-4f);
    // The engine wakes a body it moves, so it drops for one physics step
    // (g / 60^2, under 0.003) before the next teleport step stops it again.
    EXPECT_NEAR(position().y, k.y, 0.003f);
    // Picture 17 at step 35 and picture 0 at step 52 fit one picture back per step, since 52 - 35
    // = 17.
    EXPECT_EQ(c.spriteRenderer->sprite(), c.ninja_teleportSprites[17]);

    // `count` is asked first because indexing a map with an absent key would insert an empty
    // entry. `first` is only compared as an address and not dereferenced, so it does not matter
    // whether the old room still exists.
    frames(1);
    EXPECT_EQ(controller().currentRoom.get(),
              controller().newRooms.count(k.next) ? controller().newRooms[k.next].get() : nullptr);
    EXPECT_NE(controller().currentRoom.get(), first) << "the next room is entered";
    // The return frames run down to frame 0 at step 52.
    framesUntil([&] { return c.teleportTimer == 52; });
    EXPECT_EQ(c.spriteRenderer->sprite(), c.ninja_teleportSprites[0]) << "stepped out";
    EXPECT_TRUE(c.invincible);
    frames(1);
    ASSERT_EQ(c.teleportTimer, 0);
    EXPECT_FALSE(c.invincible);
    EXPECT_TRUE(c.body()->isAwake());
}

// The room is 14 by 32 cells of 0.25, so its right edge is at 3.5 and its bottom at -8. The
// landing spots lie 0.44 and 0.69 beyond those edges.
INSTANTIATE_TEST_SUITE_P(
    Exits, Teleport,
    ::testing::Values(TeleportCase{"RightBottom", 13, 20, 3.5f + 0.44f, -4, GameController::RIGHT},
                      // At the reference screen 0.69 below the bottom edge.
                      TeleportCase{"BottomLeft", 2, 31, 0.5f, -8.69f, GameController::BOTTOM}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Powerups, TheSignIsReadyInTheFirstRoomAndBobsAboveTheNinja) {
    start(boxRoomWithHeroAt(3, 22), {}, Character::NINJA, true);
    Character& c = hero();
    frames(10);
    EXPECT_FALSE(c.ninjutsuSign->activeSelf()) << "hidden while the room change runs";
    // The wait may run out without the sign appearing, hence the assertion after it.
    framesUntil([&] { return c.ninjutsuSign->activeSelf(); });
    ASSERT_TRUE(c.ninjutsuSign->activeSelf());
    frames(1);
    const float t = static_cast<float>(controller().timer);
    // The height follows the controller's timer, swinging between 0.34 and 0.46.
    EXPECT_NEAR(c.ninjutsuSign->localPosition().y, std::sin(t / 6) * 0.06f + 0.4f, 1e-5f);
    EXPECT_EQ(c.ninjutsuSign->localScale().x, c.goingLeft ? -1.0f : 1.0f);
}

TEST_F(Powerups, WithoutTheUpgradeOrSwitchedOffACharacterHasNoPowerup) {
    // Set before `start`, so the game begins with the power-up switched off although the upgrade
    // flag is true. The key press at frame 80 then has to leave the teleport timer at 0.
    GameController::activated[static_cast<std::size_t>(Character::NINJA)] = 0;
    start(boxRoomWithHeroAt(3, 22), "80 down\n", Character::NINJA, true);
    EXPECT_EQ(hero().powerups, 0);
    frames(100);
    EXPECT_EQ(hero().teleportTimer, 0);
    EXPECT_FALSE(hero().ninjutsuSign->activeSelf());
}

TEST_F(Powerups, TheHeadStartIsCountedBeforeTheFirstRoomsCoinsAreThinned) {
    // Coins in every cell but the character's: at score 3 each shows with
    // probability 1/6, at score 0 with 1/8.
    std::vector<std::string> active(32, std::string(14, 'c'));
    active[22][3] = '@';
    start(boxRoom(active), {}, Character::CLIVE, true);
    // One cell of the 14 by 32 holds the character, leaving 447 coins a build and 4470 over ten
    // builds.
    constexpr int BUILDS = 10, COINS = 14 * 32 - 1;
    int shown = 0;
    for (int build = 0; build < BUILDS; ++build) {
        if (build > 0) {
            // Clearing the score makes each reload earn the 3 points again; a score left from the
            // previous build could otherwise hide a missing head start.
            Persistent::instance->score = 0;
            engine::Scenes::loadNow("game");
        }
        ASSERT_EQ(Persistent::instance->score, 3);
        shown += controller().currentRoom->get<Room>()->totalActiveCoins;
    }
    // 745 expected at 1/6 (standard deviation 25), 559 at 1/8 (22).
    EXPECT_NEAR(shown, BUILDS * COINS / 6.0, 100);
}

}  // namespace
}  // namespace quorvex::test
