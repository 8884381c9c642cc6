// The character panel in the headless game, driven by taps on its buttons:
// the three states, unlocking, upgrading, the power-up switch and the fall
// into a new run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/Audio.hpp"
#include "engine/Log.hpp"
#include "engine/Settings.hpp"
#include "engine/SpriteRenderer.hpp"
#include "player/Character.hpp"
#include "services/Achievements.hpp"
#include "services/SoundManager.hpp"
#include "ui/CharacterPanel.hpp"
#include "ui/PanelGame.hpp"
#include "ui/TextComponent.hpp"

namespace quorvex::test {
namespace {

// Plays the character panel through its buttons and checks what follows in the panel, the player's
// progress, the saved settings, the achievements and the sound. A test sets up the progress it
// needs, calls open, which waits until the panel has arrived, and then alternates clicks with
// counted frames. A click itself takes a frame, which the timing tests include in their sums.
// Progress lives in static members of GameController, while the settings are read back separately
// to show what was saved and when.
class CharacterPanelTest : public PanelGame {
protected:
    // The panel opened with that many coins, showing the rosy boy.
    CharacterPanel& open(int coins) {
        frames(2);
        // Set before the panel opens, so the first state it shows already follows from this sum.
        GameController::totalCoins = coins;
        popup().open(InGamePopup::CHARACTER);
        frames(ARRIVED);
        return panel();
    }
    // Needs the character panel to be the current one, as neither pointer is checked. It is looked
    // up anew at each call, so no reference is kept by the tests that use it directly.
    CharacterPanel& panel() { return *popup().currentPanel->get<CharacterPanel>(); }
    // Null stands for a tube that is missing or switched off, so a null result means that no tube
    // covers the character.
    const engine::Sprite* tubeFront() {
        const engine::GameObject* cryo = panel().cryo.get();
        return cryo && cryo->activeSelf() ? cryo->get<engine::SpriteRenderer>()->sprite() : nullptr;
    }
    // Counts whole lines that are equal to the text, not lines that merely contain it.
    static long count(const engine::Log::Capture& log, const std::string& line) {
        return std::count(log.lines().begin(), log.lines().end(), line);
    }
};

struct StateCase {
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores and
    // must be unique in the list.
    const char* name;
    int coins;
    CharacterPanel::CHARACTER_STATES state;
    bool unlockShown;
};

class KnightsState : public CharacterPanelTest, public ::testing::WithParamInterface<StateCase> {};

// The knight costs 20.
TEST_P(KnightsState, ByTheCoinsThePlayerHas) {
    const StateCase& k = GetParam();
    open(k.coins);
    EXPECT_EQ(panel().characterState, CharacterPanel::UNLOCKED) << "the rosy boy is owned";
    click("rightButton");
    EXPECT_EQ(panel().characterSelected, 1);
    EXPECT_EQ(panel().characterState, k.state);
    EXPECT_EQ(panel().textCost->getValue(), 20);
    EXPECT_TRUE(panel().textCost->gameObject().activeSelf()) << "the price is shown";
    EXPECT_TRUE(panel().coinSymbol->activeSelf());
    EXPECT_EQ(clickable("unlockButton"), k.unlockShown);
    EXPECT_FALSE(clickable("selectButton"));
    EXPECT_FALSE(clickable("upgradeGreenButton"));
    const auto& dark = engine::Resources::frameList("character_panel.cryoUnavailableSprites");
    // Compares two truths, so it fails both when a dark tube is absent from a character out of
    // reach and when one covers a character the player can afford.
    EXPECT_EQ(tubeFront() == dark[0], k.state == CharacterPanel::UNAVAILABLE) << "a dark tube";
    EXPECT_NE(tubeFront(), nullptr) << "the tube is closed";
}

// One coin short of the price and exactly the price, the two sides of the boundary.
INSTANTIATE_TEST_SUITE_P(Coins, KnightsState,
                         ::testing::Values(StateCase{"Nineteen", 19, CharacterPanel::UNAVAILABLE,
                                                     false},
                                           StateCase{"Twenty", 20, CharacterPanel::LOCKED, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterPanelTest, BrowsingWrapsRoundBothWays) {
    open(0);
    click("leftButton");
    // Nine characters are numbered 0 to 8, so a step left from 0 lands on 8 and a step right from
    // there returns to 0.
    EXPECT_EQ(panel().characterSelected, 8);
    click("rightButton");
    EXPECT_EQ(panel().characterSelected, 0);
    click("rightButton");
    EXPECT_EQ(panel().characterSelected, 1);
}

TEST_F(CharacterPanelTest,
       UnlockingWithExactlyThePriceLeavesNothingAndReportsTheFirstPurchaseOnly) {
    // Made before the purchase so that the achievement's line is caught.
    engine::Log::Capture log;
    open(20);
    click("rightButton");
    click("unlockButton");
    EXPECT_EQ(GameController::totalCoins, 0);
    EXPECT_EQ(GameController::unlocked[1], 1);
    EXPECT_EQ(panel().characterState, CharacterPanel::UNLOCKED);
    // The default of -1 tells a saved zero from a key that was not written.
    EXPECT_EQ(engine::Settings::getInt("total coins", -1), 0);
    EXPECT_EQ(engine::Settings::getInt("unlocked1"), 1);
    // The keys count from one and the array from zero: the knight is unlocked[1] but "unlocked2".
    EXPECT_EQ(engine::Settings::getInt("unlocked2"), 1);
    EXPECT_EQ(engine::Settings::getInt("unlocked3", -1), 0);
    EXPECT_EQ(count(log, "Achievement: UNLOCK_A_CHARACTER"), 1);

    // The tube bubbles for 39 frames, opens over frames 40 to 50, then the
    // knight can be selected.
    EXPECT_FALSE(clickable("selectButton"));
    frames(38);
    // Each idle sprite stays for three frames and the eight repeat: a timer of 10 gives 9 / 3 = 3,
    // and 25 gives 8, which wraps to sprite 0.
    EXPECT_EQ(tubeFront(), panel().cryoIdleSprites[(panel().timer - 1) / 3 % 8]);
    // 49 frames after the click the last of the eleven opening sprites, 0 to 10, shows; two frames
    // later the tube is gone.
    frames(11);
    EXPECT_EQ(tubeFront(), panel().cryoOpenSprites[10]) << "open";
    frames(2);
    EXPECT_TRUE(clickable("selectButton"));
    EXPECT_EQ(tubeFront(), nullptr);

    // Pays for the next character exactly. A second purchase must add no further report, either in
    // the log or in the list of achievements.
    GameController::totalCoins = 60;
    click("rightButton");
    click("unlockButton");
    EXPECT_EQ(GameController::totalCoins, 0);
    EXPECT_EQ(count(log, "Achievement: UNLOCK_A_CHARACTER"), 1) << "reported once";
    EXPECT_EQ(std::count(Achievements::reported().begin(), Achievements::reported().end(),
                         Achievements::UNLOCK_A_CHARACTER),
              1);
}

TEST_F(CharacterPanelTest, TheLastCharacterUnlockedReportsThemAll) {
    engine::Log::Capture log;
    // Only the last character is still locked, and one step left from the first reaches it.
    GameController::unlocked = {1, 1, 1, 1, 1, 1, 1, 1, 0};
    open(2000);
    click("leftButton");
    click("unlockButton");
    EXPECT_EQ(GameController::totalCoins, 0);
    EXPECT_EQ(count(log, "Achievement: UNLOCK_ALL_CHARACTERS"), 1);
    // Characters were owned before this purchase, so it does not count as the first.
    EXPECT_EQ(count(log, "Achievement: UNLOCK_A_CHARACTER"), 0);
}

TEST_F(CharacterPanelTest, TheUpgradeShowsFromTwoHundredCoinsAndTakesThemWhenTheStarsEnd) {
    open(199);
    EXPECT_FALSE(clickable("upgradeGreenButton"));
    // The panel is already open: it notices the new sum by the next frame without being reopened.
    GameController::totalCoins = 200;
    frames(1);
    ASSERT_TRUE(clickable("upgradeGreenButton"));
    click("upgradeGreenButton");
    // The power-up is switched on at the click, long before the upgrade itself is marked or paid
    // for.
    EXPECT_EQ(GameController::activated[0], 1);
    // The burst's first entry is empty: the timer skips it and so reaches
    // 100 (the plate) on the 98th frame after the click and 106 (the coins)
    // on the 104th.
    frames(97);
    EXPECT_EQ(GameController::upgraded[0], 0);
    EXPECT_TRUE(panel().upgradeStars->activeSelf());
    // This click is also the 98th frame, so it brings the timer from 99 to 100 while showing that
    // browsing is blocked.
    click("leftButton");  // browsing waits for the upgrade
    EXPECT_EQ(panel().characterSelected, 0);
    EXPECT_EQ(GameController::upgraded[0], 1) << "timer 100: the plate shows";
    EXPECT_TRUE(clickable("upgradePlate"));
    EXPECT_FALSE(clickable("upgradeGreenButton"));
    frames(5);
    EXPECT_EQ(GameController::totalCoins, 200) << "timer 105";
    // Between timer 100 and 106 the upgrade is marked in memory but not yet saved. Coins, upgrade
    // and switch reach the settings together with the payment.
    EXPECT_EQ(engine::Settings::getInt("upgraded1"), 0);
    frames(1);
    EXPECT_EQ(GameController::totalCoins, 0) << "timer 106";
    EXPECT_EQ(panel().upgradeTimer, 0);
    EXPECT_EQ(engine::Settings::getInt("total coins", -1), 0);
    EXPECT_EQ(engine::Settings::getInt("upgraded1"), 1);
    EXPECT_EQ(engine::Settings::getInt("activated1"), 1);
    frames(1);
    EXPECT_FALSE(panel().upgradeStars->activeSelf());
}

TEST_F(CharacterPanelTest, ThePlatePressedTwiceSavesTwiceAndLeavesThePowerUpAsItWas) {
    // Set before opening so that the plate is there to press. With no coins at all, the presses
    // also show that switching is free.
    GameController::upgraded[0] = 1;
    open(0);
    const auto& symbol = engine::Resources::frameList("character_panel.activatedSymbolSprites");
    const auto shownSymbol = [&] {
        return panel().activatedSymbol->get<engine::SpriteRenderer>()->sprite();
    };
    EXPECT_EQ(shownSymbol(), symbol[0]) << "switched on";
    click("upgradePlate");
    EXPECT_EQ(GameController::activated[0], 0);
    // A default of -1 proves that the zero was saved, not just missing.
    EXPECT_EQ(engine::Settings::getInt("activated1", -1), 0);
    EXPECT_EQ(shownSymbol(), symbol[1]);
    click("upgradePlate");
    EXPECT_EQ(GameController::activated[0], 1);
    EXPECT_EQ(engine::Settings::getInt("activated1", -1), 1);
    EXPECT_EQ(shownSymbol(), symbol[0]);
}

TEST_F(CharacterPanelTest, TheFadeIntoTheNewRunBeginsFortyFourFramesAfterSelect) {
    GameController::unlocked[1] = 1;
    // Owned beforehand, so the select button is there without a purchase and its tube animation.
    open(0);
    click("rightButton");
    // A marker: the score stays 9 until the new run resets it.
    run().score = 9;
    click("selectButton");  // the trap door starts in this frame
    EXPECT_EQ(GameController::currentCharacterID, 1);
    EXPECT_EQ(engine::Settings::getInt("character"), 1);
    EXPECT_FALSE(panel().loopAudioSource.isPlaying());
    frames(22);
    EXPECT_FALSE(run().isPlayingLongFall);
    frames(1);
    EXPECT_TRUE(run().isPlayingLongFall) << "selectTimer 25: the long fall sounds";
    // 22 + 1 + 20 makes 43 frames since the click, the last one before the fade.
    frames(20);
    EXPECT_FALSE(fadingToGame());
    EXPECT_EQ(run().score, 9);
    frames(1);
    EXPECT_TRUE(fadingToGame());
    EXPECT_EQ(run().score, 0) << "a new run";
    frames(30);
    ASSERT_TRUE(GameController::instance);
    EXPECT_EQ(controller().currentPanelId(), PanelHost::NONE);
    // The controller's character is held as a more general type, so the cast has to succeed before
    // the knight can be checked.
    auto* hero = dynamic_cast<Character*>(controller().character.get());
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->character, Character::KNIGHT);
    EXPECT_FALSE(run().isPlayingLongFall) << "taken by the new scene";
}

TEST_F(CharacterPanelTest, TheLoopFollowsTheShownStateAndTheMusicFadesOut) {
    SoundManager& sound = *SoundManager::instance;
    sound.musicEnabled = 1;
    // Music has to be playing before the panel opens, or there would be nothing to fade out.
    sound.playMusic(sound.musicAudioClip, SoundManager::MUSIC_VOLUME);
    // Twenty coins buy the knight but not the character after him, so two steps right pass through
    // all three states.
    CharacterPanel& shown = open(20);
    EXPECT_TRUE(sound.musicFadingOut);
    const auto loop = [&] { return shown.loopAudioSource.clip(); };
    EXPECT_EQ(loop(), engine::Audio::clip("sfx/ambiance6")) << "an owned character";
    EXPECT_TRUE(shown.loopAudioSource.isPlaying());
    EXPECT_TRUE(shown.loopAudioSource.loop());
    EXPECT_FLOAT_EQ(shown.loopAudioSource.volume(), 0.4f);
    click("rightButton");
    EXPECT_EQ(loop(), engine::Audio::clip("sfx/bubble_loop2")) << "a character to buy";
    EXPECT_TRUE(shown.loopAudioSource.isPlaying());
    click("rightButton");
    // The bubbling belongs to a character that can be bought now; one out of reach has the same
    // loop as an owned one.
    EXPECT_EQ(loop(), engine::Audio::clip("sfx/ambiance6")) << "one too dear";
}

TEST_F(CharacterPanelTest, BackLeadsToTheScorePanel) {
    open(0);
    click("backButton");
    EXPECT_EQ(popup().getCurrentPanelId(), PanelHost::SCORE);
    EXPECT_TRUE(clickable("characterSelectButton"));
}

}  // namespace
}  // namespace quorvex::test
