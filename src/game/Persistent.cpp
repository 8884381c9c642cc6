/*
 * Creates the object that carries a run's state across scene loads and fills it in a fixed order.
 * create() returns the live instance if there is one. Otherwise it builds one from its template,
 * or from a bare object, publishes it in `instance`, builds the rooms and loads the clips.
 * resetGame() later puts only the run's own fields back to their starting values, leaving
 * catalogue, clips and sprites as they are.
 */
#include "game/Persistent.hpp"

#include "engine/Audio.hpp"
#include "engine/GameObject.hpp"
#include "engine/Log.hpp"
#include "game/GameController.hpp"

namespace quorvex {

// Pairs a pointer to member with a resource path, so one loop can fill every clip. A new clip
// needs its field, an entry here and a larger array size, which the header declares as well.
const std::array<Persistent::ClipPath, 35> Persistent::clipPaths = {{
    {&Persistent::bubble2AudioClip, "sfx/bubble5"},
    {&Persistent::bubble3AudioClip, "sfx/bubble7"},
    {&Persistent::unlockAudioClip, "sfx/unlock"},
    {&Persistent::trapdoorOpenAudioClip, "sfx/trapdoor_open"},
    {&Persistent::trapdoorFallAudioClip, "sfx/trapdoor_fall"},
    {&Persistent::trapdoorFallShortAudioClip, "sfx/trapdoor_fall_short"},
    {&Persistent::coinSpendAudioClip, "sfx/coin_spend"},
    {&Persistent::deathAudioClip, "sfx/death2"},
    {&Persistent::landAudioClip, "sfx/land3"},
    {&Persistent::jumpAudioClip, "sfx/jump2"},
    {&Persistent::switchDirectionAudioClip, "sfx/switch_direction3"},
    {&Persistent::coinAudioClip, "sfx/Pickup_Coin12"},
    {&Persistent::springAudioClip, "sfx/spring2"},
    {&Persistent::bulletAudioClip, "sfx/Laser_Shoot7"},
    {&Persistent::explosionAudioClip, "sfx/explosion1"},
    {&Persistent::spiketrapAudioClip, "sfx/spiketrap1"},
    {&Persistent::icicleTriggerAudioClip, "sfx/icicle_trigger"},
    {&Persistent::icicleAudioClip, "sfx/icicle7"},
    {&Persistent::icicleHitAudioClip, "sfx/icicle_hit"},
    {&Persistent::enemyJumpAudioClip, "sfx/enemy_jump"},
    {&Persistent::enemyAudioClip, "sfx/enemy4"},
    {&Persistent::enemySirenAudioClip, "sfx/enemy_siren2"},
    {&Persistent::doorCloseAudioClip, "sfx/door_close"},
    {&Persistent::doorHitAudioClip, "sfx/door_hit2"},
    {&Persistent::crumbleAudioClip, "sfx/crumble1"},
    {&Persistent::laserAudioClip, "sfx/laser2"},
    {&Persistent::warpAudioClip, "sfx/warp2"},
    {&Persistent::dashAudioClip, "sfx/dash"},
    {&Persistent::enemyExplosionAudioClip, "sfx/enemy_explosion"},
    {&Persistent::ninjaPoofAudioClip, "sfx/ninja_poof_alt"},
    {&Persistent::ninjaPuffAudioClip, "sfx/ninja_puff"},
    {&Persistent::wallJumpAudioClip, "sfx/wall_jump"},
    {&Persistent::magnetAudioClip, "sfx/magnet_alt"},
    {&Persistent::newBestAudioClip, "sfx/newbest"},
    {&Persistent::tic3AudioClip, "sfx/tic3"},
}};

void Persistent::onCreate() { gameObject().setSurvivesSceneLoad(true); }

Persistent& Persistent::create() {
    if (Persistent* existing = instance.get()) return *existing;
    // The template comes from the game controller, so its templates must be in place by now. A
    // missing template and a template whose object lacks this component both end in the fallback
    // below.
    const engine::ObjectTemplate* prefab = GameController::getTilePrefab(TEMPLATE);
    Persistent* p = prefab ? prefab->instantiate().get<Persistent>() : nullptr;
    if (!p) {
        // Without its template the run still needs its state and rooms.
        engine::Log::write("missing template " + std::string(TEMPLATE));
        // An object made this way skips the template's builder, which is what fills
        // `numberSprites`, so that list stays empty.
        p = &engine::World::instance().create(std::string(TEMPLATE)).add<Persistent>();
    }
    instance.reset(p);
    // The pointer aims into this object's own catalogue, so it is good for as long as the object
    // lives.
    p->currentRoomData = &p->catalogue.createRooms();
    p->loadClips();
    return *p;
}

void Persistent::loadClips() {
    for (const ClipPath& c : clipPaths) this->*c.field = engine::Audio::clip(c.path);
}

// Rewinds to the catalogue's start room, unflipped and not hard. `isPlayingLongFall` is left
// alone. RunStart::apply() writes some of the same fields, so it has to come after this call to
// have an effect.
void Persistent::resetGame() {
    score = 0;
    totalUsedContinue = 0;
    timeScale = START_TIME_SCALE;
    currentRoomData = &catalogue.roomStart;
    currentRoomIsHard = false;
    currentRoomIsFlipped = false;
    totalCoinsInRun = 0;
    totalCoinsCollectedInRun = 0;
    hasUsedExtraHit = false;
    hasWatchedAd = false;
    hasSeenBonusRoom = false;
}

}  // namespace quorvex
