/*
 * Drives a cannon's repeating cycle from one step counter, timer, which picks both the picture and
 * the step that fires. onCreate places the muzzle child that fire later reads, and setup sets the
 * facing and, for the late variant, a different starting point in the cycle. The counter moves
 * only while the cannon's parent is the current room, so a cannon elsewhere stays frozen
 * mid-cycle.
 */
#include "objects/CannonTile.hpp"

#include "game/GameController.hpp"
#include "game/Persistent.hpp"
#include "player/GameSound.hpp"
#include "rooms/TemplateDef.hpp"
#include "rooms/WorldUnits.hpp"

namespace quorvex {

namespace {
using WorldUnits::TILE_SIZE;

// A solid cell, its pivot at the cell's top-left corner; the barrel points
// left (the way a cannon at rotation 0 fires) with its bore on the cell's
// middle row.
constexpr PartDef BULLET_SPOT = {.name = "bulletSpot"};
constexpr engine::Vec3 MUZZLE{WorldUnits::pixels(2), -TILE_SIZE / 2, 0};
constexpr TemplateDef CANNON = {
    .name = CannonTile::TEMPLATE,
    .frameList = "tile_cannon_0.animSprites",
    .shapes = {box({TILE_SIZE, TILE_SIZE}, {TILE_SIZE / 2, -TILE_SIZE / 2})},
    .layer = Layers::WALLS,
    .part = &BULLET_SPOT};

// A mirrored cannon fires the other way along its row; up and down stay.
std::int32_t mirrored(std::int32_t r) {
    switch (r) {
        case 0:
            return 180;
        case 180:
            return 0;
        case 90:
            return -90;
        case -90:
            return 90;
        default:
            return r;
    }
}
}  // namespace

CannonTile::CannonTile(const TemplateArt& art)
    : animSprites(art.frames), spriteRenderer(art.spriteRenderer) {}

void CannonTile::registerTemplate() { registerComponentTemplate<CannonTile>(CANNON); }

void CannonTile::onCreate() {
    // Without a child of this name bulletSpot stays empty, and fire then makes no bullet.
    for (engine::GameObject* child : gameObject().children()) {
        if (child->name() == BULLET_SPOT.name) bulletSpot = child;
    }
    if (bulletSpot) bulletSpot->setLocalPosition(MUZZLE);
    if (spriteRenderer) spriteRenderer->showFrame(animSprites, 0);
}

void CannonTile::setup(std::int32_t r, bool f, engine::Vec3, std::int32_t v) {
    rotation = r;
    flippedX = f;
    variant = v;
    // From 50 the first shot comes on step 117 (100 steps to the wrap, then 16 to reach 16), from
    // 125 on step 42: 75 apart, half the cycle.
    if (variant == LATE_VARIANT) timer = LATE_START_TIMER;
}

void CannonTile::fixedUpdate() {
    const GameController* gc = GameController::instance.get();
    if (!gc || gameObject().parent() != gc->currentRoom.get()) return;
    if (timer > REST_FRAME) {
        if (spriteRenderer) spriteRenderer->showFrame(animSprites, REST_FRAME);
    } else {
        if (spriteRenderer) spriteRenderer->showFrame(animSprites, timer);
        if (timer == FIRE_FRAME) fire();
    }
    // Runs 0 to 149, which makes 150 steps from shot to shot.
    timer = timer == FIRE_TIMER - 1 ? 0 : timer + 1;
}

void CannonTile::fire() {
    GameController* gc = GameController::instance.get();
    const engine::GameObject* room = gc ? gc->currentRoom.get() : nullptr;
    if (room && bulletSpot) {
        const std::int32_t d = flippedX ? mirrored(rotation) : rotation;
        // The bullet's start is given relative to the room, so the room's own position is taken
        // off.
        gc->createBullet(bulletSpot->position() - room->position(), d);
    }
    playGameSound(&Persistent::bulletAudioClip, SHOT_VOLUME);
}

}  // namespace quorvex
