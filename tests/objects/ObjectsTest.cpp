/*
 * Plays small box rooms frame by frame and checks how coins, doors, springs, crumbling tiles and
 * clouds answer the character and the room change. A test draws its room as text and calls start()
 * first, because the helpers look objects up in the controller's current room. Objects come either
 * from letters in the drawn layout or straight from a template. Several tests then run frames
 * until an object's timer leaves zero and count on from that step, so their frame counts are exact
 * and depend on one another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/Audio.hpp"
#include "engine/Templates.hpp"
#include "player/RunnerGame.hpp"
#include "rooms/Room.hpp"

namespace quorvex::test {
namespace {

constexpr float CELL = 0.25f;

// Searches every clip recorded since the list was last cleared, so a test that cares when a sound
// came must call clearStartedClips() first.
bool started(const std::string& clip) {
    const auto& clips = engine::Audio::startedClips();
    return std::find(clips.begin(), clips.end(), clip) != clips.end();
}

class Objects : public RunnerGame {
protected:
    // A coin of the current room at a cell (column, row).
    Coin& coinAt(int column, int row, engine::GameObject* parent = nullptr) {
        engine::GameObject* room = parent ? parent : controller().currentRoom.get();
        // Rows count downwards while y points up, hence the minus: coinAt(6, 12) passes (1.5, -3).
        engine::GameObject* o =
            engine::Templates::instantiate(Coin::TEMPLATE, {column * CELL, -row * CELL, -2}, room);
        return *o->get<Coin>();
    }
    // Looks only at the room's direct children and gives null when none carries a T, so callers
    // assert the result before using it.
    template <class T>
    T* first() {
        for (engine::GameObject* child : controller().currentRoom->children()) {
            if (T* t = child->get<T>()) return t;
        }
        return nullptr;
    }
};

// What an object's component shows, and from which list.
struct Shown {
    engine::SpriteRenderer* display;
    const engine::FrameList* frames;
};
// Each instantiation is a plain function with the same signature, which lets one table hold kinds
// whose component types differ. The object must carry a C, since the pointer is used unchecked.
template <class C>
Shown shownBy(engine::GameObject& o) {
    const C* c = o.get<C>();
    return {c->spriteRenderer.get(), &c->animSprites};
}

// Each kind takes its display and frame list from its template record; the
// lengths are the ones the animations rely on.
TEST_F(Objects, EachKindShowsTheFirstFrameOfItsOwnListOnItsOwnDisplay) {
    start(boxRoom({"......@......."}));
    struct Case {
        std::string_view name;
        std::size_t length;
        Shown (*shown)(engine::GameObject&);
    };
    const Case cases[] = {
        {"coin", 29, shownBy<Coin>},
        {"spring_tile", 10, shownBy<SpringTile>},
        {"tile_door", 23, shownBy<Door>},
        {"tile_crumble", 28, shownBy<CrumbleTile>},
    };
    engine::GameObject* room = controller().currentRoom.get();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        engine::GameObject* o = engine::Templates::instantiate(k.name, {}, room);
        ASSERT_NE(o, nullptr);
        const Shown shown = k.shown(*o);
        ASSERT_NE(shown.display, nullptr);
        // Comparing addresses proves the display is the object's own renderer and not merely one
        // with the same sprite.
        EXPECT_EQ(shown.display, o->get<engine::SpriteRenderer>());
        ASSERT_EQ(shown.frames->size(), k.length);
        EXPECT_EQ(shown.display->sprite(), shown.frames->front());
    }
    // The door stands open; the cloud shows its single sprite and is solid
    // until its first step.
    Door* door = engine::Templates::instantiate("tile_door", {}, room)->get<Door>();
    ASSERT_TRUE(door->collider);
    EXPECT_FALSE(door->collider->enabled());
    engine::GameObject* o = engine::Templates::instantiate("cloud_platform", {}, room);
    auto* cloud = o->get<CloudPlatform>();
    ASSERT_TRUE(cloud->spriteRenderer);
    EXPECT_EQ(cloud->spriteRenderer.get(), o->get<engine::SpriteRenderer>());
    EXPECT_EQ(cloud->spriteRenderer->sprite(), engine::Resources::sprite("cloud_platform"));
    ASSERT_TRUE(cloud->collider);
    EXPECT_TRUE(cloud->collider->enabled());
}

TEST_F(Objects, ACollectedCoinSparklesEightStepsDroppingAfterTheFirst) {
    start(boxRoom({"......@......."}));
    frames(2);
    // Column 6 is the character's own start column, so the coin is collected without any input.
    Coin& coin = coinAt(6, 12);
    frames(1);
    const float spot = coin.gameObject().position().y;
    // The total is static and not tied to one room, so the test measures the gain from here
    // instead of expecting a fixed number.
    const int totalBefore = GameController::totalCoins;
    framesUntil([&] { return coin.collectTimer > 0; });
    ASSERT_EQ(coin.collectTimer, 1);
    EXPECT_EQ(GameController::totalCoins, totalBefore + 1);
    EXPECT_EQ(controller().coinsCollectedInLastRoom, 1);
    EXPECT_EQ(Persistent::instance->totalCoinsCollectedInRun, 1);
    EXPECT_TRUE(started("sfx/Pickup_Coin12"));
    frames(1);
    EXPECT_NEAR(coin.gameObject().position().y, spot - 16.0f / 64, 1e-5f) << "16 pixels down";
    // The timer stood at 1 in the collecting step; 1 + 6 frames later the coin is still active,
    // and the eighth frame switches it off.
    frames(6);
    EXPECT_TRUE(coin.gameObject().activeSelf()) << "sparkle frame 7 still shows";
    frames(1);
    EXPECT_FALSE(coin.gameObject().activeSelf());
    coin.collect();
    EXPECT_EQ(GameController::totalCoins, totalBefore + 1) << "a coin counts once";
}

TEST_F(Objects, ACoinOverTheTopOfTheRangeKeepsTheTotalThere) {
    start(boxRoom({"......@......."}));
    frames(2);
    // This is the largest 32-bit signed int, so adding even one coin would overflow.
    GameController::totalCoins = 2147483647;
    coinAt(6, 12).collect();
    EXPECT_EQ(GameController::totalCoins, 2147483647);
}

TEST_F(Objects, TheFifthAndEveryLaterCoinOfARoomReportsTheAchievement) {
    start(boxRoom({"......@......."}));
    frames(2);
    // Six coins, in rows 6 to 11: the fifth and the sixth each report, which makes the two reports
    // expected below.
    for (int row = 6; row < 12; ++row) coinAt(6, row);
    engine::Log::Capture log;
    framesUntil([&] { return controller().coinsCollectedInLastRoom == 6; });
    ASSERT_EQ(controller().coinsCollectedInLastRoom, 6);
    const auto& lines = log.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Achievement: COLLECT_5_COINS_IN_A_ROOM"), 2);
    const auto& reported = Achievements::reported();
    EXPECT_EQ(std::count(reported.begin(), reported.end(), Achievements::COLLECT_5_COINS_IN_A_ROOM),
              2);
}

TEST_F(Objects, AllCoinsOfTheRunAtScoreTenReportTheirAchievement) {
    start(boxRoom({"......@......."}));
    frames(2);
    Persistent& run = *Persistent::instance;
    run.score = 10;
    // Leaves exactly one coin to collect, so the next collect() makes the collected count equal
    // the run's total while the score is already 10.
    run.totalCoinsInRun = run.totalCoinsCollectedInRun + 1;
    engine::Log::Capture log;
    coinAt(6, 12).collect();
    EXPECT_TRUE(log.contains("Achievement: SCORE_10_ALL_COINS"));
}

TEST_F(Objects, TheMagnetPullsTheCurrentRoomsCoinsOnceTheRoomChangeIsOver) {
    start(boxRoom({"......@......."}), {}, Character::BLUE_RODENT, true);
    ASSERT_TRUE(hero().hasPowerup(Character::COIN_MAGNET));
    Coin& near = coinAt(1, 26 - 8);
    engine::GameObject& elsewhere = engine::World::instance().create("another room");
    // Both coins have the same column and row; only the parent differs, so distance cannot explain
    // why one flies and the other stays.
    Coin& far = coinAt(1, 18, &elsewhere);
    frames(1);
    const engine::Vec3 start = near.gameObject().position();
    const engine::Vec3 other = far.gameObject().position();
    // The room change ends at its step 45.
    framesUntil([&] { return controller().changingRoomTimer == 44; });
    EXPECT_EQ(near.gameObject().position(), start) << "no flight during the room change";
    // The step that ends the room change is the first of the flight.
    frames(1);
    ASSERT_EQ(controller().changingRoomTimer, 0);
    const engine::Vec3 c = hero().gameObject().position();
    const engine::Vec3 p = near.gameObject().position();
    const float moved = std::hypot(p.x - start.x, p.y - start.y);
    EXPECT_NEAR(moved, 0.01f, 1e-5f) << "the first step's speed, units per step";
    // Straight towards the character.
    const float cross = (p.x - start.x) * (c.y - start.y) - (p.y - start.y) * (c.x - start.x);
    EXPECT_NEAR(cross, 0, 2e-3f);
    EXPECT_TRUE(started("sfx/magnet_alt"));
    EXPECT_EQ(far.gameObject().position(), other) << "coins of another room stay";
    frames(30);
    EXPECT_FLOAT_EQ(near.speed, 0.05f) << "the top speed";
}

TEST_F(Objects, ADoorShutsAtStepEighteenOfTheEntryShakingOnItsSixthStep) {
    Layout l = boxRoom({"......@......."});
    // The door stands in the left wall at row 21, and the two rows under it are left open, so the
    // gap is three cells high.
    l.tiles[21] = "D............#";
    l.tiles[22] = l.tiles[23] = ".............#";
    start(l);
    Door* door = first<Door>();
    ASSERT_NE(door, nullptr);
    ASSERT_FALSE(door->collider->enabled()) << "open while the room is entered";
    framesUntil([&] { return door->timer > 0; });
    ASSERT_EQ(controller().changingRoomTimer, 18);
    EXPECT_TRUE(door->collider->enabled());
    EXPECT_TRUE(started("sfx/door_close"));
    // The controller closes it before the door's own step of that frame, so
    // that step is the first after close().
    const int closed = static_cast<int>(engine::Time::frameCount()) - 1;
    const int timerAfterFirstStep = door->timer;
    door->close();
    EXPECT_EQ(door->timer, timerAfterFirstStep) << "a second close() changes nothing";
    const int shake = frameWhen([&] { return controller().screenShakeXValue > 0; });
    // Both ends count: with the first step in frame 100, the sixth falls in frame 105, and 105 -
    // 100 + 1 = 6. The timer runs one ahead of that count, hence 7 below.
    EXPECT_EQ(shake - closed + 1, 6);
    EXPECT_EQ(door->timer, 7);
    // A shake of 0.2 by 1.7 pixels, 64 to the unit.
    EXPECT_FLOAT_EQ(controller().screenShakeXValue, 0.2f / 64);
    EXPECT_FLOAT_EQ(controller().screenShakeYValue, 1.7f / 64);
    // The timer falls back to 0 once the closing has played; the collider and the last of the 23
    // frames must outlast it.
    framesUntil([&] { return door->timer == 0; });
    EXPECT_TRUE(started("sfx/door_hit2"));
    EXPECT_TRUE(door->collider->enabled()) << "shut for the rest of the room's life";
    EXPECT_EQ(door->spriteRenderer->sprite(), door->animSprites[22]) << "the shut frame";
}

TEST_F(Objects, ASpringThrowsALandingCharacterOnlyFromAboveAndAtRest) {
    Layout l = boxRoom({"......@......."});
    l.tiles[23] = "#.....S......#";
    start(l);
    SpringTile* spring = first<SpringTile>();
    ASSERT_NE(spring, nullptr);
    framesUntil([&] { return spring->timer > 0; });
    // Thrown after the physics step; the same frame shows bounce frame 1.
    ASSERT_EQ(spring->timer, 2);
    EXPECT_EQ(velocity().y, 6.0f) << "the spring's force";
    EXPECT_TRUE(started("sfx/spring2"));
    // While the bounce plays (nine frames) another touch does nothing.
    hero().body()->setVelocity({0, -1});
    spring->trigger(hero().gameObject());
    EXPECT_EQ(velocity().y, -1);
    // From 2, seven frames bring the timer to 9, the last index of the ten sprites; one more ends
    // the bounce and returns to sprite 0.
    frames(7);
    EXPECT_EQ(spring->timer, 9);
    frames(1);
    EXPECT_EQ(spring->timer, 0);
    EXPECT_EQ(spring->spriteRenderer->sprite(), spring->animSprites[0]);
    // From below: nothing.
    engine::GameObject& under = engine::World::instance().create("under");
    under.setPosition(spring->gameObject().position() - engine::Vec3{0, 0.3f, 0});
    auto& body = under.add<engine::Rigidbody>();
    spring->trigger(under);
    EXPECT_EQ(body.velocity().y, 0);
    EXPECT_EQ(spring->timer, 0);
}

TEST_F(Objects, ACrumblingTileSoundsAtFourteenAndVanishesTwentyEightStepsAfterTheTouch) {
    Layout l = boxRoom({"......@......."});
    // The crumbling tile replaces the floor cell in the character's start column.
    l.tiles[24] = "######C#######";
    start(l);
    CrumbleTile* tile = first<CrumbleTile>();
    ASSERT_NE(tile, nullptr);
    framesUntil([&] { return tile->crumbleTimer > 0; });
    ASSERT_EQ(tile->crumbleTimer, 1);
    engine::Audio::clearStartedClips();
    // Counting from timer 1, 12 frames reach 13 and one more reaches 14, where the sound starts.
    // Another 14 reach 28 with the tile still active, and the last removes it: 12 + 1 + 14 + 1 =
    // 28.
    frames(12);
    EXPECT_FALSE(started("sfx/crumble1"));
    frames(1);
    EXPECT_EQ(tile->crumbleTimer, 14);
    EXPECT_TRUE(started("sfx/crumble1"));
    frames(14);
    EXPECT_TRUE(tile->gameObject().activeSelf());
    frames(1);
    EXPECT_FALSE(tile->gameObject().activeSelf());
}

TEST_F(Objects, TheCharacterJumpsUpThroughACloudAndLandsOnIt) {
    Layout l = boxRoom();
    l.active[23] = "....@.........";
    // The cloud spans columns 3 to 10, two rows above the character's start in column 4, so a
    // straight jump has to pass through it.
    l.active[21] = "...________...";
    start(l);
    landFirst();
    frames(3);
    ASSERT_LT(position().y, -6 + 0.2f) << "on the floor, under the cloud";
    hero().requestJump();
    frames(5);
    ASSERT_GT(velocity().y, 0);
    // Waiting for the top of the jump first makes the grounded state below mean a new landing, not
    // the take-off from the floor.
    framesUntil([&] { return velocity().y <= 0; });
    framesUntil([&] { return hero().grounded; });
    frames(5);
    EXPECT_TRUE(hero().grounded);
    // The cloud's top is at -21 * 0.25 = -5.25 and the character's position is 0.125 above what it
    // stands on, giving -5.125; on the floor at -6 it would be about -5.875.
    EXPECT_NEAR(position().y, -21 * CELL + 0.125f, 0.02f) << "stands on the cloud";
}

}  // namespace
}  // namespace quorvex::test
