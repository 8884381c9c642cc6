/*
 * Runs the character shop as a small state machine, stepped once per update.
 * updateCharacterSelection derives `characterState` from the unlock flags and the coins, and
 * rebuilds what depends on the shown character; readButtons starts an action, often by setting its
 * timer to 1; showScreen then draws from the state and the timers. A timer rests at 0 and counts
 * up while its animation plays, with sounds and other effects tied to particular values. Flags and
 * coins are static members of GameController, so purchases change them there and write them to
 * Settings.
 */
#include "ui/CharacterPanel.hpp"

#include <string>
#include <utility>

#include "engine/Audio.hpp"
#include "engine/Log.hpp"
#include "engine/Random.hpp"
#include "engine/Settings.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/Templates.hpp"
#include "game/GameController.hpp"
#include "game/Persistent.hpp"
#include "game/ProgressKeys.hpp"
#include "player/CharacterRoster.hpp"
#include "player/GameSound.hpp"
#include "rooms/WorldUnits.hpp"
#include "services/Achievements.hpp"
#include "services/SoundManager.hpp"
#include "ui/CharacterCosts.hpp"
#include "ui/InGamePopup.hpp"
#include "ui/PanelParts.hpp"
#include "ui/SimpleButton.hpp"
#include "ui/TextComponent.hpp"

namespace quorvex {

namespace {

using GC = GameController;
using K = ProgressKeys;
using PanelParts::setShown;

bool pressed(const engine::Ref<SimpleButton>& b) { return b && b->isPressed(); }

// Only sets the value; callers follow with Settings::save once their whole batch is in.
void saveFlag(std::string_view prefix, std::size_t id, std::int32_t value) {
    engine::Settings::setInt(K::perCharacter(prefix, static_cast<std::int32_t>(id)), value);
}

// CLIVE has no fall frames: he falls running.
engine::FrameList fallFramesOf(std::int32_t id) {
    const CharacterLook& look = CharacterRoster::look(static_cast<PlayerCharacter::CHARACTERS>(id));
    return engine::Resources::frameList(look.fall.empty() ? look.run : look.fall);
}

}  // namespace

CharacterPanel::CharacterPanel(CharacterPanelObjects objects)
    : CharacterPanelObjects(std::move(objects)) {}

void CharacterPanel::onCreate() {
    if (GC* controller = GC::instance.get()) setShown(controller->darkBackground, true);
    characterSelected = GC::currentCharacterID;
    bubbleAudioClip = engine::Audio::clip(BUBBLE_LOOP_PATH);
    ambianceAudioClip = engine::Audio::clip(AMBIANCE_LOOP_PATH);
    loopAudioSource.setClip(bubbleAudioClip);
    loopAudioSource.setLoop(true);
    loopAudioSource.setVolume(LOOP_VOLUME);
    playLoop();
    // Names the clip just started, so updateCharacterSelection swaps the loop only when the shown
    // character needs the ambiance.
    loopType = BUBBLE_LOOP;
    upgradeAudioClip = engine::Audio::clip(UPGRADE_PATH);
    updateCharacterSelection();
    // The buttons take the shown character's state before the first frame is drawn.
    showScreen();
    if (SoundManager* sound = SoundManager::instance.get()) sound->fadeOutMusic();
}

// The loops are the panel's own voice, outside the sound manager's pool, so
// they keep to the player's effects switch here.
void CharacterPanel::playLoop() {
    const SoundManager* sound = SoundManager::instance.get();
    if (sound && sound->sfxEnabled == 1) loopAudioSource.play();
}

void CharacterPanel::chooseLoop(LOOPS type) {
    // An unchanged type leaves the loop running, so browsing between two characters with the same
    // loop does not restart it.
    if (loopType != type) {
        loopAudioSource.setClip(type == BUBBLE_LOOP ? bubbleAudioClip : ambianceAudioClip);
        playLoop();
    }
    loopType = type;
}

void CharacterPanel::updateCharacterSelection() {
    const std::size_t id = shown();
    fallSprites = fallFramesOf(characterSelected);
    // The old figure goes first and the reference is emptied, so a character whose idle template
    // is not found leaves the tube empty.
    if (characterInside) engine::World::instance().destroy(*characterInside);
    characterInside.reset();
    if (character) {
        if (const engine::ObjectTemplate* idle = engine::Templates::find(idleTemplates[id]))
            characterInside.reset(&idle->instantiate({0, 0, 0}, character.get()));
    }
    if (textCost) textCost->setValue(characterCosts[id]);
    // With 60 coins a locked character 2, priced 60, becomes LOCKED and can be bought; with 59 it
    // is UNAVAILABLE. The state is worked out only here, so a change of coins alone does not alter
    // it.
    const bool locked = GC::unlocked[id] != 1;
    if (!locked) {
        chooseLoop(AMBIANCE_LOOP);
        characterState = UNLOCKED;
    } else if (GC::totalCoins < characterCosts[id]) {
        chooseLoop(AMBIANCE_LOOP);
        characterState = UNAVAILABLE;
    } else {
        chooseLoop(BUBBLE_LOOP);
        characterState = LOCKED;
    }
    setShown(coinSymbol, locked);
    setShown(textCost, locked);
    engine::showFrame(portrait.get(), locked ? portraitShadowSprites : portraitSprites,
                      characterSelected);
}

// showScreen follows readButtons, so a press shows its effect in the same update. runUpgradeStars
// precedes readButtons, so a new burst draws its first star on the next update, with the timer
// still at 1.
void CharacterPanel::update() {
    playBubbles();
    runUpgradeStars();
    readButtons();
    showScreen();
    ++timer;
}

void CharacterPanel::playBubbles() const {
    if (loopType != BUBBLE_LOOP || engine::Random::range(0, BUBBLE_ODDS) != 0) return;
    playGameSound(engine::Random::range(0, 2) == 1 ? &Persistent::bubble3AudioClip
                                                   : &Persistent::bubble2AudioClip,
                  BUBBLE_VOLUME);
}

// Empty entries of the star list are skipped, which shortens the burst; an
// entry past the list's end counts as drawn, so the timer always moves on.
void CharacterPanel::runUpgradeStars() {
    if (upgradeTimer < 1) {
        setShown(upgradeStars, false);
        return;
    }
    setShown(upgradeStars, true);
    // Two timer values share one picture: 2 and 3 give entry 1, 104 and 105 give entry 52.
    const auto entry = [&] { return static_cast<std::size_t>(upgradeTimer / 2); };
    while (entry() < upgradeStarsSprites.size() && !upgradeStarsSprites[entry()]) ++upgradeTimer;
    engine::showFrame(upgradeStars.get(), upgradeStarsSprites,
                      static_cast<std::ptrdiff_t>(entry()));
    ++upgradeTimer;
    const std::size_t id = shown();
    // Set while the burst still plays: showUnlocked, later in this update, swaps the green button
    // for the plate.
    if (upgradeTimer == UPGRADE_PLATE_AT) GC::upgraded[id] = 1;
    if (upgradeTimer == UPGRADE_DONE_AT) {
        upgradeTimer = 0;
        GC::upgraded[id] = 1;
        GC::activated[id] = 1;
        GC::totalCoins -= UPGRADE_PRICE;
        engine::Settings::setInt(K::TOTAL_COINS, GC::totalCoins);
        saveFlag(K::UPGRADED, id, 1);
        saveFlag(K::ACTIVATED, id, 1);
        engine::Settings::save();
    }
}

void CharacterPanel::readButtons() {
    if (pressed(backButton)) {
        if (InGamePopup* host = PanelParts::hostOf(*this)) host->switchPanel(InGamePopup::SCORE);
    }
    // Browsing waits for the burst to end, because runUpgradeStars credits the upgrade to
    // whichever character is shown at that moment.
    if (pressed(rightButton) && upgradeTimer == 0) browse(1);
    if (pressed(leftButton) && upgradeTimer == 0) browse(-1);
    if (pressed(selectButton) && selectTimer == 0 && upgradeTimer == 0) select();
    if (pressed(unlockButton) && unlockTimer == 0) unlock();
    if (pressed(upgradeGreenButton) && upgradeTimer == 0) {
        upgradeTimer = 1;
        if (SoundManager* sound = SoundManager::instance.get())
            sound->playSound(upgradeAudioClip, UPGRADE_VOLUME, false);
        GC::activated[shown()] = 1;
    }
    if (pressed(upgradePlate)) switchPowerup();
}

// Adding the total keeps the left side of % from going negative: with nine characters, a step back
// from 0 gives (0 - 1 + 9) % 9 = 8, and a step on from 8 gives 0.
void CharacterPanel::browse(std::int32_t step) {
    characterSelected = (characterSelected + step + GC::totalCharacters) % GC::totalCharacters;
    updateCharacterSelection();
}

// Saves the choice and sets the timer to 1, from which showUnlocked calls runTrapDoor on each
// update until the new run begins.
void CharacterPanel::select() {
    GC::currentCharacterID = characterSelected;
    selectTimer = 1;
    engine::Settings::setInt(K::CHARACTER, GC::currentCharacterID);
    engine::Settings::save();
    loopAudioSource.stop();
    playGameSound(&Persistent::trapdoorOpenAudioClip, TRAPDOOR_OPEN_VOLUME);
}

// The flag is set before updateCharacterSelection, which then finds the character unlocked and
// hides its price. The price is not compared here: the method relies on the LOCKED state, the only
// one that shows the button and one given only when the coins suffice. With 70 coins and a price
// of 60, 10 are left.
void CharacterPanel::unlock() {
    unlockTimer = 1;
    const std::size_t id = shown();
    GC::unlocked[id] = 1;
    updateCharacterSelection();
    saveCharactersUnlocked();
    GC::totalCoins -= characterCosts[id];
    engine::Settings::setInt(K::TOTAL_COINS, GC::totalCoins);
    engine::Settings::save();
    playGameSound(&Persistent::coinSpendAudioClip, COIN_SPEND_VOLUME);
}

void CharacterPanel::switchPowerup() {
    const std::size_t id = shown();
    GC::activated[id] = GC::activated[id] == 1 ? 0 : 1;
    saveFlag(K::ACTIVATED, id, GC::activated[id]);
    engine::Settings::save();
}

// Counts the set flags while writing them. The first achievement is reported at exactly two and
// the second at the full roster; other totals report nothing.
void CharacterPanel::saveCharactersUnlocked() {
    std::int32_t count = 0;
    for (std::size_t id = 0; id < GC::unlocked.size(); ++id) {
        saveFlag(K::UNLOCKED, id, GC::unlocked[id]);
        if (GC::unlocked[id] == 1) ++count;
    }
    engine::Settings::save();
    if (count == 2) {
        engine::Log::write("Achievement: UNLOCK_A_CHARACTER");
        Achievements::report(Achievements::UNLOCK_A_CHARACTER);
    }
    if (count == GC::totalCharacters) {
        engine::Log::write("Achievement: UNLOCK_ALL_CHARACTERS");
        Achievements::report(Achievements::UNLOCK_ALL_CHARACTERS);
    }
}

void CharacterPanel::showCryo(const engine::FrameList& frames, std::int32_t index) {
    setShown(cryo, true);
    engine::showFrame(cryo.get(), frames, index);
}

void CharacterPanel::showBubbling() {
    const auto n = static_cast<std::int32_t>(cryoIdleSprites.size());
    // Each picture lasts three frames: with 4 pictures, timer 3 to 5 gives index 1 and 12 wraps to
    // 0. An empty list gives 0, which avoids a division by zero.
    showCryo(cryoIdleSprites, n > 0 ? (timer / CRYO_FRAME_TIME) % n : 0);
}

void CharacterPanel::showScreen() {
    switch (characterState) {
        case UNAVAILABLE:
            showCryo(cryoUnavailableSprites, 0);
            for (const auto* b : {&selectButton, &unlockButton, &upgradeGreenButton, &upgradePlate})
                setShown(*b, false);
            break;
        case LOCKED:
            showBubbling();
            for (const auto* b : {&selectButton, &upgradeGreenButton, &upgradePlate})
                setShown(*b, false);
            setShown(unlockButton, true);
            break;
        case UNLOCKED:
            // `unlock` makes the state UNLOCKED at once, so this timer is what holds back the
            // normal buttons until the tube has opened.
            if (unlockTimer == 0) {
                showUnlocked();
            } else {
                runUnlockAnimation();
            }
            break;
    }
}

void CharacterPanel::showUnlocked() {
    const std::size_t id = shown();
    setShown(cryo, false);
    setShown(selectButton, true);
    setShown(unlockButton, false);
    if (GC::upgraded[id] == 1) {
        setShown(upgradeGreenButton, false);
        setShown(upgradePlate, true);
        if (SimpleButton* plate = upgradePlate.get()) {
            const engine::Sprite* picture = engine::frameAt(powerupSprites, characterSelected);
            // Both button pictures and the renderer change together, so the plate shows this
            // character's power-up whether pressed or not.
            plate->spriteUp = plate->spriteDown = picture;
            if (plate->spriteRenderer) plate->spriteRenderer->setSprite(picture);
        }
        engine::showFrame(activatedSymbol.get(), activatedSymbolSprites,
                          GC::activated[id] == 1 ? 0 : 1);
    } else {
        setShown(upgradePlate, false);
        setShown(upgradeGreenButton, GC::totalCoins >= UPGRADE_PRICE);
    }
    if (selectTimer > 0) runTrapDoor();
}

// The tube bubbles on, then opens; the buttons keep what they showed.
void CharacterPanel::runUnlockAnimation() {
    setShown(cryo, true);
    if (unlockTimer == UNLOCK_OPENS_AT) {
        if (SoundManager* sound = SoundManager::instance.get(); sound && Persistent::instance)
            sound->playSound(Persistent::instance->unlockAudioClip, UNLOCK_VOLUME, false);
    }
    // The last opening picture is drawn at 50, index 50 - 40 = 10. At 51 the timer returns to 0,
    // and the next update goes to showUnlocked.
    if (unlockTimer > UNLOCK_ENDS_AFTER) {
        unlockTimer = 0;
        return;
    }
    if (unlockTimer >= UNLOCK_OPENS_AT) {
        showCryo(cryoOpenSprites, unlockTimer - UNLOCK_OPENS_AT);
    } else {
        showBubbling();
    }
    ++unlockTimer;
}

// Works with two values: `s` is the timer on entry and `t` the value it moves on to. The door goes
// by `s`, the fall's start, hiding and sound by `t`.
void CharacterPanel::runTrapDoor() {
    const std::int32_t s = selectTimer;
    // Clearing the timer makes the reset and the fade happen once per selection.
    if (s >= NEW_RUN_AT) {
        selectTimer = 0;
        if (Persistent::instance) Persistent::instance->resetGame();
        if (GC* controller = GC::instance.get(); controller && controller->transition)
            controller->transition->fadeIn(SceneFader::GAME);
        return;
    }
    // `s` starts at 1, so it shows picture 0 first; past the last picture the door stays as it
    // was.
    if (s <= static_cast<std::int32_t>(trapDoorSprites.size()))
        engine::showFrame(trapDoor.get(), trapDoorSprites, s - 1);
    const std::int32_t t = selectTimer = s + 1;
    if (t < FALL_FROM || !character) return;
    engine::GameObject& holder = *character;
    engine::Vec3 p = holder.localPosition();
    // The first falling update has t = 6 and s = 5, a drop of 1/180 unit; the next drops 2/180,
    // then 3/180, 6/180 in all after three.
    p.y -= static_cast<float>(s - FALL_STILL_UNTIL) * FALL_ACCELERATION;
    if (t >= FALL_HIDDEN_AT) holder.setActive(false);
    // Runs on the first falling update only, since the reference is then empty. The idle figure
    // gives way to the holder's own fall frames, and the lift for their lower pivot is applied
    // once.
    if (characterInside) {
        engine::World::instance().destroy(*characterInside);
        characterInside.reset();
        p.y += WorldUnits::pixels(FALL_FRAME_LIFT);
    }
    holder.setLocalPosition(p);
    if (!fallSprites.empty())
        engine::showFrame(&holder, fallSprites,
                          static_cast<std::ptrdiff_t>(t - FALL_FROM) %
                              static_cast<std::ptrdiff_t>(fallSprites.size()));
    // The timer and position keep moving after the figure is hidden at 16, which is how the sound
    // can come at 25.
    if (t == FALL_SOUND_AT) {
        playGameSound(&Persistent::trapdoorFallAudioClip, FALL_VOLUME);
        if (Persistent::instance) Persistent::instance->isPlayingLongFall = true;
    }
}

}  // namespace quorvex
