#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/AudioClip.hpp"
#include "engine/AudioSource.hpp"
#include "engine/Component.hpp"
#include "engine/Resources.hpp"
#include "ui/CharacterPanelObjects.hpp"

namespace quorvex {

// Where coins are spent: one character at a time in a cryogenic tube. The
// player browses the nine (wrapping round), unlocks a locked one for its
// price, buys its power-up, switches a bought power-up on and off, and
// selects one, which drops it through a trap door into a new run. Counts
// rendered frames: the popup keeps the game paused under it.
class CharacterPanel : public engine::Component, public CharacterPanelObjects {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    enum CHARACTER_STATES : std::int32_t { UNLOCKED = 0, LOCKED = 1, UNAVAILABLE = 2 };
    enum LOOPS : std::int32_t { BUBBLE_LOOP = 1, AMBIANCE_LOOP = 2 };

    static constexpr std::string_view TEMPLATE = "character_panel";
    static constexpr std::string_view BUBBLE_LOOP_PATH = "sfx/bubble_loop2";
    static constexpr std::string_view AMBIANCE_LOOP_PATH = "sfx/ambiance6";
    static constexpr std::string_view UPGRADE_PATH = "sfx/upgrade";
    static constexpr float LOOP_VOLUME = 0.4f;
    static constexpr std::int32_t BUBBLE_ODDS = 40;  // one bubble in this many frames, on average
    static constexpr float BUBBLE_VOLUME = 0.4f;

    static constexpr std::int32_t UPGRADE_PRICE = 200;  // coins, for every character
    static constexpr float UPGRADE_VOLUME = 0.8f;
    static constexpr std::int32_t UPGRADE_PLATE_AT = 100;  // upgradeTimer: the plate shows
    static constexpr std::int32_t UPGRADE_DONE_AT = 106;   // upgradeTimer: the coins go

    static constexpr float COIN_SPEND_VOLUME = 1;
    static constexpr std::int32_t CRYO_FRAME_TIME = 3;   // frames per bubbling picture
    static constexpr std::int32_t UNLOCK_OPENS_AT = 40;  // unlockTimer: the tube opens
    static constexpr std::int32_t UNLOCK_ENDS_AFTER = 50;
    static constexpr float UNLOCK_VOLUME = 0.9f;

    static constexpr float TRAPDOOR_OPEN_VOLUME = 1;
    static constexpr std::int32_t FALL_FROM = 6;        // selectTimer: the fall frames begin
    static constexpr std::int32_t FALL_HIDDEN_AT = 16;  // selectTimer: out of sight
    static constexpr std::int32_t FALL_SOUND_AT = 25;
    static constexpr float FALL_VOLUME = 0.5f;
    static constexpr float FALL_ACCELERATION = 1.0f / 180;  // units per frame, each frame
    static constexpr std::int32_t FALL_STILL_UNTIL = 4;     // selectTimer: the drop is 0 here
    static constexpr float FALL_FRAME_LIFT = 16;            // pixels: fall frames' pivot is lower
    static constexpr std::int32_t NEW_RUN_AT = 45;          // selectTimer: the fade begins

    explicit CharacterPanel(CharacterPanelObjects objects);

    // Registers "character_panel" and the nine idle animations it shows.
    static void registerTemplate();

    engine::Ref<engine::GameObject> characterInside;  // the idle animation now shown
    engine::FrameList fallSprites;
    Clip bubbleAudioClip, ambianceAudioClip, upgradeAudioClip;
    engine::AudioSource loopAudioSource;
    std::int32_t loopType = BUBBLE_LOOP;
    CHARACTER_STATES characterState = UNLOCKED;
    std::int32_t unlockTimer = 0, selectTimer = 0, upgradeTimer = 0;  // frames; 0 = idle
    std::int32_t characterSelected = 0;
    std::int32_t timer = 0;

    void onCreate() override;
    void update() override;

    // Shows the character `characterSelected`: its idle animation, price,
    // portrait, state and loop.
    void updateCharacterSelection();
    // Writes every unlock flag and reports the unlock achievements.
    static void saveCharactersUnlocked();

private:
    std::size_t shown() const { return static_cast<std::size_t>(characterSelected); }
    void playBubbles() const;
    void runUpgradeStars();
    void readButtons();
    void browse(std::int32_t step);
    void select();
    void unlock();
    void switchPowerup();
    void showScreen();
    void showUnlocked();
    void runUnlockAnimation();
    void runTrapDoor();
    void chooseLoop(LOOPS type);
    void playLoop();
    void showCryo(const engine::FrameList& frames, std::int32_t index);
    void showBubbling();
};

}  // namespace quorvex
