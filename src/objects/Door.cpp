#include "objects/Door.hpp"

#include "game/GameController.hpp"
#include "game/Persistent.hpp"
#include "player/GameSound.hpp"
#include "rooms/TemplateDef.hpp"
#include "rooms/WorldUnits.hpp"

namespace quorvex {

namespace {
using WorldUnits::TILE_SIZE;

// Three cells tall from the door's cell down (the two cells below it are
// kept empty by the layouts); open, the collider waits switched off.
constexpr float HEIGHT = 3 * TILE_SIZE;
constexpr ShapeDef DOOR_SHAPE = {.kind = ShapeDef::Kind::BOX,
                                 .size = {TILE_SIZE, HEIGHT},
                                 .offset = {TILE_SIZE / 2, -HEIGHT / 2},
                                 .enabled = false};
constexpr TemplateDef DOOR = animatedTile(Door::TEMPLATE, "tile_door.animSprites", DOOR_SHAPE);
}  // namespace

void Door::registerTemplate() { registerComponentTemplate<Door>(DOOR); }

void Door::onCreate() {
    AnimatedTile::onCreate();
    collider = gameObject().get<engine::BoxCollider>();
}

void Door::close() {
    if (timer != 0) return;
    timer = 1;
    if (collider) collider->setEnabled(true);
    playGameSound(&Persistent::doorCloseAudioClip, 0.3f);
}

void Door::fixedUpdate() {
    if (timer < 1) return;
    spriteRenderer->showFrame(animSprites, timer);
    ++timer;
    if (timer == HIT_AT) {
        if (GameController* gc = GameController::instance.get()) gc->screenShake(SHAKE_X, SHAKE_Y);
        playGameSound(&Persistent::doorHitAudioClip, 0.4f);
    }
    if (timer > LAST_FRAME) timer = 0;
}

}  // namespace quorvex
