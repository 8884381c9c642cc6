#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/AudioClip.hpp"
#include "engine/Component.hpp"
#include "engine/Resources.hpp"
#include "engine/World.hpp"
#include "rooms/RoomCatalogue.hpp"

namespace quorvex {

// The one object that outlives scene loads: the room catalogue, the state of
// the run (kept through the reloads of continues) and the game's sound clips.
class Persistent : public engine::Component {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    static constexpr std::string_view TEMPLATE = "persistent";
    static constexpr std::string_view NUMBER_SPRITES = "persistent.numberSprites";
    static constexpr float START_TIME_SCALE = 1.0f;

    // The live one; empty until the first game scene makes it.
    static inline engine::Ref<Persistent> instance;

    RoomCatalogue catalogue;

    // The run, as resetGame() leaves it.
    std::int32_t score = 0;
    std::int32_t totalUsedContinue = 0;
    float timeScale = START_TIME_SCALE;
    RoomData* currentRoomData = nullptr;  // into the catalogue
    bool currentRoomIsHard = false;
    bool currentRoomIsFlipped = false;
    std::int32_t totalCoinsInRun = 0;
    std::int32_t totalCoinsCollectedInRun = 0;
    bool hasUsedExtraHit = false;
    bool hasWatchedAd = false;
    bool hasSeenBonusRoom = false;

    engine::FrameList numberSprites;  // the glyph sheet of every sprite text
    bool isPlayingLongFall = false;   // not part of a run's reset

    Clip bubble2AudioClip, bubble3AudioClip, unlockAudioClip, trapdoorOpenAudioClip,
        trapdoorFallAudioClip, trapdoorFallShortAudioClip, coinSpendAudioClip, deathAudioClip,
        landAudioClip, jumpAudioClip, switchDirectionAudioClip, coinAudioClip, springAudioClip,
        bulletAudioClip, explosionAudioClip, spiketrapAudioClip, icicleTriggerAudioClip,
        icicleAudioClip, icicleHitAudioClip, enemyJumpAudioClip, enemyAudioClip,
        enemySirenAudioClip, doorCloseAudioClip, doorHitAudioClip, crumbleAudioClip, laserAudioClip,
        warpAudioClip, dashAudioClip, enemyExplosionAudioClip, ninjaPoofAudioClip,
        ninjaPuffAudioClip, wallJumpAudioClip, magnetAudioClip, newBestAudioClip, tic3AudioClip;

    struct ClipPath {
        Clip Persistent::*field;
        std::string_view path;
    };
    // Loaded in this order.
    static const std::array<ClipPath, 35> clipPaths;

    void onCreate() override;

    // The one Persistent, made (with the catalogue read and the clips loaded)
    // if there is none yet. Needs the game controller's templates.
    static Persistent& create();
    void resetGame();

private:
    void loadClips();
};

}  // namespace quorvex
