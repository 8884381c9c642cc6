/*
 * Counts a touched tile down to its removal: a collision with the character starts crumbleTimer,
 * and fixedUpdate then advances it and takes the picture, the sound and the final deactivation
 * from it.
 */
#include "objects/CrumbleTile.hpp"

#include "game/Persistent.hpp"
#include "player/Character.hpp"
#include "player/GameSound.hpp"
#include "rooms/Labels.hpp"
#include "rooms/TemplateDef.hpp"
#include "rooms/WorldUnits.hpp"

namespace quorvex {

namespace {
using WorldUnits::TILE_SIZE;

constexpr ShapeDef WHOLE_CELL = box({TILE_SIZE, TILE_SIZE}, {TILE_SIZE / 2, -TILE_SIZE / 2});
constexpr TemplateDef CRUMBLE =
    animatedTile(CrumbleTile::TEMPLATE, "tile_crumble.animSprites", WHOLE_CELL, Labels::CRUMBLE);
}  // namespace

void CrumbleTile::registerTemplate() { registerComponentTemplate<CrumbleTile>(CRUMBLE); }

void CrumbleTile::crumble() {
    // Later touches must not restart the count.
    if (crumbleTimer == 0) crumbleTimer = 1;
}

void CrumbleTile::onCollisionEnter(const engine::Contact& contact) {
    if (contact.other && contact.other->get<Character>()) crumble();
}

void CrumbleTile::fixedUpdate() {
    if (crumbleTimer < 1) return;
    const std::int32_t t = crumbleTimer++;
    // Integer division rounds t down to a multiple of 3: 1 and 2 show frame 0, 3 to 5 frame 3, and
    // the last step, 28, frame 27.
    spriteRenderer->showFrame(animSprites, t / FRAME_STEPS * FRAME_STEPS);
    if (crumbleTimer == SOUND_AT) playGameSound(&Persistent::crumbleAudioClip, 0.6f);
    if (crumbleTimer >= GONE_AT) gameObject().setActive(false);
}

}  // namespace quorvex
