/*
 * Plays the runner game up to the character's death on spikes and follows what comes after: the
 * hop and impact flash, the popup, the knight's armour and room reload, and the skater's lost
 * board. The fixture starts a room, lays spikes in the running path and advances frames until the
 * character is dead. The tests then count steps from that moment, since the sequence is driven by
 * deadTimer. Coins and the continue flag are static values of GameController, set after the start
 * and before the death that reads them.
 */
#include <gtest/gtest.h>

#include "engine/ImageFile.hpp"
#include "engine/Renderer.hpp"
#include "engine/Settings.hpp"
#include "engine/Time.hpp"
#include "player/DeathGame.hpp"
#include "scenes/TransitionController.hpp"

namespace quorvex::test {
namespace {

class Death : public DeathGame {
protected:
    // The character lands at column 3 of row 23 and runs right into spikes
    // from column 7 on.
    void startIntoSpikes(Character::CHARACTERS who = Character::BLUE_RODENT,
                         bool upgraded = false) {
        start(boxRoomWithHeroAt(3, 22), {}, who, upgraded);
        placeSpikes();
    }
    void placeSpikes() {
        // Six spikes, columns 7 to 12, a quarter unit apart: x 1.75 to 3.0 at y -5.75.
        for (int column = 7; column < 13; ++column) place("spikes_0", column, 23);
    }
    void runUntilDead() {
        framesUntil([&] { return hero().isDead(); });
        // Catches a wait that ended without a death. A failed ASSERT returns only from this
        // helper, not from the test that called it.
        ASSERT_TRUE(hero().isDead());
    }
};

TEST_F(Death, SpikesKillAndThePopupArrivesAfterFortyNineStepsAndFreezesTime) {
    startIntoSpikes();
    landFirst();
    // Saved while still alive, because dying moves the character 9 units towards the viewer.
    const float z = position().z;
    runUntilDead();
    Character& c = hero();
    // A timer of 1 means die() has just run and no death step has followed, so the velocity below
    // is still the one the hop set.
    ASSERT_EQ(c.deadTimer, 1);
    // The hop: 3.8 up, a quarter of the running speed (1.1) kept.
    EXPECT_FLOAT_EQ(velocity().y, 3.8f);
    EXPECT_NEAR(velocity().x, 1.1f * 0.25f, 1e-4f);
    EXPECT_FALSE(c.circleCollider1->enabled());
    EXPECT_FALSE(c.circleCollider2->enabled());
    EXPECT_FLOAT_EQ(position().z, z - 9) << "in front of the room";

    // Counted in fixed steps rather than frames. The timer starts at 1, so 49 steps later it
    // stands at 50.
    const std::uint64_t diedAt = engine::Time::fixedStepCount();
    framesUntil([&] { return popup().isOpen(); });
    ASSERT_TRUE(popup().isOpen());
    EXPECT_EQ(engine::Time::fixedStepCount() - diedAt, 49u);
    EXPECT_EQ(popup().getCurrentPanelId(), PanelHost::SCORE);
    EXPECT_FALSE(c.deathImpactRenderer->enabled()) << "the flash is over";
    // Row 24 begins at y -6.0, so the character is below the top of the floor, which it can pass
    // because its colliders are off.
    EXPECT_LT(position().y, -6.0f) << "fell through the floor";

    // Time stops some while after the popup opens, so this is a separate wait. Frames still run
    // afterwards, but the fixed step count must stand still.
    framesUntil([&] { return engine::Time::timeScale() == 0; });
    ASSERT_EQ(engine::Time::timeScale(), 0);
    const std::uint64_t frozenAt = engine::Time::fixedStepCount();
    frames(10);
    EXPECT_EQ(engine::Time::fixedStepCount(), frozenAt);
}

TEST_F(Death, TheImpactFlashPlaysByTwoStepsAtTheBodyAndIsGoneAfterStep47) {
    startIntoSpikes();
    runUntilDead();
    frames(1);  // the first death step
    Character& c = hero();
    engine::SpriteRenderer& flash = *c.deathImpactRenderer;
    ASSERT_TRUE(flash.enabled());
    // 16 pixels above the body as it was at the first death step.
    EXPECT_NEAR(flash.gameObject().position().y, position().y + 16.0f / 64 - velocity().y / 60,
                0.1f);
    for (int t = 2; t <= 47; ++t) {
        frames(1);
        // Integer division holds each sprite for two steps: t 2 and 3 show sprite 1, and t 46 and
        // 47 show sprite 23.
        ASSERT_EQ(flash.sprite(), c.deathImpactSprites[static_cast<std::size_t>(t / 2)]) << t;
    }
    frames(1);
    EXPECT_FALSE(flash.enabled());
}

TEST_F(Death, AnInvincibleOrDeadCharacterCannotDie) {
    startIntoSpikes();
    landFirst();
    hero().invincible = true;
    hero().die();
    EXPECT_EQ(hero().deadTimer, 0);
    hero().invincible = false;
    hero().die();
    frames(3);
    hero().die();
    // die() sets the timer to 1 and three frames bring it to 4; a restart would have put it back
    // to 1.
    EXPECT_EQ(hero().deadTimer, 4) << "a second call does not restart the sequence";
}

// One row of the continue offer test. The name becomes part of the test's name, so it may hold
// only letters and digits.
struct ContinueCase {
    const char* name;
    std::int32_t coins;
    std::int32_t hasSeenContinue;
    bool offered;
};

class ContinueOffer : public Death, public ::testing::WithParamInterface<ContinueCase> {};

TEST_P(ContinueOffer, FromFifteenCoinsOrOnceSeen) {
    const ContinueCase& k = GetParam();
    startIntoSpikes();
    GameController::totalCoins = k.coins;
    GameController::hasSeenContinue = k.hasSeenContinue;
    runUntilDead();
    framesUntil([&] { return popup().isOpen(); });
    ASSERT_TRUE(popup().isOpen());
    EXPECT_EQ(popup().getCurrentPanelId(), k.offered ? PanelHost::CONTINUE : PanelHost::SCORE);
    // An offer leaves the seen flag stored as 1, while the case without an offer must leave it at
    // 0.
    EXPECT_EQ(engine::Settings::getInt(ProgressKeys::HAS_SEEN_CONTINUE), k.offered ? 1 : 0);
}

// Covers both sides of the 15 coin limit, then no coins at all with the flag already set, which is
// enough by itself.
INSTANTIATE_TEST_SUITE_P(Coins, ContinueOffer,
                         ::testing::Values(ContinueCase{"Fourteen", 14, 0, false},
                                           ContinueCase{"Fifteen", 15, 0, true},
                                           ContinueCase{"NoneButSeenBefore", 0, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Death, TheKnightsFirstDeathBreaksTheArmourAndReloadsTheRoomTheSecondOpensThePopup) {
    startIntoSpikes(Character::KNIGHT, true);
    GameController::totalCoins = 7;
    // Kept to compare with the room after the reload.
    const RoomData* room = Persistent::instance->currentRoomData;
    EXPECT_EQ(hero().runSprites, engine::Resources::frameList("blue_rodent.knight_runSprites"));
    runUntilDead();
    // Refers to the first scene's character, so it must not be used once the scene has reloaded;
    // from there on the test calls hero() afresh.
    Character& armoured = hero();
    std::vector<float> startY;
    for (std::size_t i = 0; i < 9; ++i) {
        ASSERT_TRUE(armoured.debris[i]) << i;
        EXPECT_EQ(armoured.debris[i]->parent(), controller().currentRoom.get());
        // Half a unit in front of the falling body, so in front of the room's
        // coins and active objects too.
        EXPECT_FLOAT_EQ(armoured.debris[i]->position().z, position().z - 0.5f) << i;
        startY.push_back(armoured.debris[i]->position().y);
    }
    EXPECT_FALSE(armoured.debris[9]) << "nine pieces of armour";
    frames(10);
    EXPECT_EQ(armoured.spriteRenderer->sprite(), armoured.naked_knight_hitSprites.front());
    // The pieces are thrown upwards, so ten frames later each is above its starting height.
    for (std::size_t i = 0; i < 9; ++i) EXPECT_GT(armoured.debris[i]->position().y, startY[i]);

    // The same timer value at which an ordinary death opens the popup; here the room is loaded
    // again instead.
    framesUntil([&] { return armoured.deadTimer == 50; });  // the hand-over
    EXPECT_TRUE(Persistent::instance->hasUsedExtraHit);
    EXPECT_EQ(controller().transition->gameObject().get<TransitionController>()->nextScene,
              TransitionController::GAME);
    // The coins set above have been saved by the time of the hand-over.
    EXPECT_EQ(engine::Settings::getInt(ProgressKeys::TOTAL_COINS), 7);
    EXPECT_FALSE(popup().isOpen());

    const engine::Ref<GameController> first = GameController::instance;
    // Waits for both halves of the reload: the old controller gone, which empties this Ref, and a
    // new one in its place.
    framesUntil([&] { return !first && GameController::instance; });
    ASSERT_FALSE(first) << "the scene reloaded";
    EXPECT_EQ(Persistent::instance->currentRoomData, room) << "in the same room";
    EXPECT_EQ(hero().runSprites,
              engine::Resources::frameList("blue_rodent.naked_knight_runSprites"));
    EXPECT_FALSE(hero().hasExtraHitLeft());

    frames(1);
    // The first spikes belonged to the old room and went with it, so the new room needs its own.
    placeSpikes();
    runUntilDead();
    frames(1);
    EXPECT_NE(hero().spriteRenderer->sprite(), hero().naked_knight_hitSprites.front());
    EXPECT_FALSE(hero().debris[0]) << "no armour left to break";
    framesUntil([&] { return popup().isOpen(); });
    EXPECT_TRUE(popup().isOpen());
    // The extra hit is used up, so no second reload may be under way.
    EXPECT_NE(controller().transition->gameObject().get<TransitionController>()->nextScene,
              TransitionController::GAME);
}

TEST_F(Death, TheSkaterLosesHisBoardBackwards) {
    startIntoSpikes(Character::RADD_BRADD);
    runUntilDead();
    engine::GameObject& board = *controller().skateboard;
    ASSERT_TRUE(board.activeSelf());
    EXPECT_NEAR(board.position().x, hero().landingPuffPosRef->position().x, 0.1f);
    const engine::Vec2 thrown = board.get<engine::Rigidbody>()->velocity();
    // 2.5 times the dead character's speed (a quarter of 1.1), backwards.
    EXPECT_NEAR(thrown.x, 1.1f * 0.25f * -2.5f, 1e-4f);
    EXPECT_FLOAT_EQ(thrown.y, 5);
    // Taken at the moment of the throw, to compare with the board's place ten frames later.
    const engine::Vec3 at = board.position();
    frames(10);
    EXPECT_LT(board.position().x, at.x) << "backwards";
    const auto& spin = hero().skateSprites;
    // The sprite changes every two timer ticks and wraps round. With four sprites, for example, a
    // timer of 10 would show 5 % 4 = 1.
    EXPECT_EQ(board.get<engine::SpriteRenderer>()->sprite(),
              spin[static_cast<std::size_t>(controller().timer / 2) % spin.size()]);
}

TEST_F(Death, Picture) {
    startIntoSpikes(Character::KNIGHT, true);
    runUntilDead();
    // Six frames in, the armour pieces are in flight and the impact flash is still showing.
    frames(6);
    engine::Renderer::draw();
    const engine::Image image = engine::Renderer::readPixels();
    const std::filesystem::path dir = std::filesystem::path(QUORVEX_BINARY_DIR) / "test-output";
    std::filesystem::create_directories(dir);
    // The picture is written for looking at; the test checks only that it was saved and is 640
    // wide, not its pixels.
    ASSERT_TRUE(engine::ImageFile::writePng(dir / "death_knight.png", image));
    EXPECT_EQ(image.width, 640);
}

}  // namespace
}  // namespace quorvex::test
