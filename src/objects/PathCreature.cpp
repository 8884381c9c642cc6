/*
 * Runs the shared steps of a path creature: one deferred start, turning by mirroring the
 * horizontal scale, the on-screen step count with its siren, and the burst. destroy() sets the
 * burst up and puts destroyedTimer at 1; from then on burstStep() advances that timer, the debris
 * and the impact frames.
 */
#include "objects/PathCreature.hpp"

#include <utility>

#include "game/GameController.hpp"
#include "player/GameSound.hpp"
#include "rooms/Debris.hpp"

namespace quorvex {

PathCreature::PathCreature(const TemplateArt& art, engine::FrameList impact,
                           engine::FrameList debris)
    : spriteRenderer(art.spriteRenderer),
      impactSprites(std::move(impact)),
      debrisSprites(std::move(debris)) {}

void PathCreature::startOnce() {
    if (started_) return;
    // Set before start() runs, so a call back into startOnce() from there does nothing.
    started_ = true;
    start();
}

void PathCreature::Flip() {
    facingRight = !facingRight;
    engine::GameObject& o = gameObject();
    engine::Vec3 scale = o.localScale();
    scale.x = -scale.x;
    o.setLocalScale(scale);
}

bool PathCreature::faceMove() {
    const bool turned = (direction == LEFT && !facingRight) || (direction == RIGHT && facingRight);
    if (turned) Flip();
    return turned;
}

void PathCreature::countStepOnScreen(bool siren) {
    if (!onScreen) return;
    ++timer;
    const GameController* gc = GameController::instance.get();
    // With period 23 and phase 10 it sounds at controller steps 10, 33, 56 and so on, as long as
    // timer is at most 119.
    if (siren && gc && gc->timer % SIREN_PERIOD == SIREN_PHASE && timer <= SIREN_STEPS)
        playGameSound(&Persistent::enemySirenAudioClip, SIREN_VOLUME);
}

void PathCreature::destroy() {
    GameController* gc = GameController::instance.get();
    engine::GameObject* room = gc ? gc->currentRoom.get() : nullptr;
    const engine::Vec3 at = gameObject().localPosition();
    Debris::scatter(room, at, debrisSprites, debris, debrisSpeed);
    engine::GameObject& burst = engine::World::instance().create("impact", room);
    burst.add<engine::SpriteRenderer>(engine::firstFrame(impactSprites));
    burst.setLocalPosition(at + IMPACT_OFFSET);
    impact.reset(&burst);
    destroyedTimer = 1;
    if (gc) gc->screenShake(BURST_SHAKE, -1);
    playGameSound(&Persistent::enemyExplosionAudioClip, EXPLOSION_VOLUME);
}

void PathCreature::burstStep() {
    if (destroyedTimer == 1 && spriteRenderer) spriteRenderer->setEnabled(false);
    Debris::fall(debris, debrisSpeed);
    engine::GameObject* burst = impact.get();
    engine::showFrame(burst, impactSprites, destroyedTimer - 1);
    // Timers 1 to 14 show frames 0 to 13. The step to 15 hides the burst and wraps to 1, not 0,
    // because 0 would make isBlowingUp() false again.
    if (++destroyedTimer == BURST_END) {
        destroyedTimer = 1;
        if (auto* display = burst ? burst->get<engine::SpriteRenderer>() : nullptr)
            display->setEnabled(false);
    }
}

}  // namespace quorvex
