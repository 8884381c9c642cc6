/*
 * Moves a pooled bullet through its room and ends its flight in a burst. reset() ties it to its
 * parent room; fixedUpdate() then moves it or plays the burst, while update() tests for the
 * character and the cell ahead. The two share `impactTimer`: 0 means flying, and impact() sets it
 * to 1 to switch from flight to burst.
 */
#include "objects/Bullet.hpp"

#include <cmath>

#include "engine/Transform2D.hpp"
#include "game/GameController.hpp"
#include "game/Persistent.hpp"
#include "objects/Door.hpp"
#include "player/Character.hpp"
#include "player/GameSound.hpp"
#include "rooms/Room.hpp"
#include "rooms/RoomData.hpp"
#include "rooms/TemplateDef.hpp"
#include "rooms/TileVocabulary.hpp"

namespace quorvex {

namespace {
using WorldUnits::ROOM_HEIGHT_IN_TILES;
using WorldUnits::ROOM_WIDTH_IN_TILES;
using WorldUnits::TILES_PER_UNIT;

// No collider: the bullet measures its own distance to the character and
// reads the room's grid ahead of it.
constexpr TemplateDef BULLET = {
    .name = Bullet::TEMPLATE, .frameList = "bullet_anim.animSprites", .layer = Layers::BULLETS};

constexpr std::int32_t DOWN = 90;

// The point PROBE_AHEAD in front of `p` for a bullet flying at `rotation`.
engine::Vec2 probeAhead(engine::Vec2 p, std::int32_t rotation) {
    switch (rotation) {
        case -90:
            return {p.x, p.y + Bullet::PROBE_AHEAD};
        case 0:
            return {p.x - Bullet::PROBE_AHEAD, p.y};
        case 180:
            return {p.x + Bullet::PROBE_AHEAD, p.y};
        case DOWN:
            return {p.x, p.y - Bullet::PROBE_AHEAD};
        // With any other angle the probe is the bullet's own position.
        default:
            return p;
    }
}
}  // namespace

Bullet::Bullet(const TemplateArt& art)
    : animSprites(art.frames), spriteRenderer(art.spriteRenderer) {}

void Bullet::registerTemplate() { registerComponentTemplate<Bullet>(BULLET); }

void Bullet::onCreate() {
    if (spriteRenderer) spriteRenderer->showFrame(animSprites, 0);
}

// Expects the bullet to be parented to its room and `rotation` to be set already, since room, grid
// and speed are derived from them here. Clearing both timers makes a reused bullet fly again from
// its first frame.
void Bullet::reset() {
    room.reset(gameObject().parent());
    roomScript.reset(room ? room->get<Room>() : nullptr);
    roomData = roomScript ? roomScript->roomData : nullptr;
    timer = 0;
    impactTimer = 0;
    speed = rotation == DOWN ? DOWN_SPEED : SPEED;
}

void Bullet::fixedUpdate() {
    GameController* gc = GameController::instance.get();
    if (!gc || gameObject().parent() != gc->currentRoom.get()) return;
    engine::GameObject& o = gameObject();
    if (impactTimer == 0) {
        const engine::Transform2D turn =
            engine::Transform2D::fromTRS({}, o.localRotation(), {1, 1, 1});
        // The heading comes from the object's local rotation, whereas the probe and the speed use
        // the `rotation` field, so whoever fires the bullet must keep the two in agreement. At 90
        // degrees the step (-0.04, 0) turns into (0, -0.04), straight down.
        const engine::Vec2 step = turn.applyVector({-speed, 0});
        o.setLocalPosition(o.localPosition() + engine::Vec3{step.x, step.y, 0});
        if (spriteRenderer) spriteRenderer->showFrame(animSprites, timer % FLIGHT_FRAMES);
        return;
    }
    // Burst frames follow the 16 flight frames: `impactTimer` 1 shows frame 16 and 17 shows frame
    // 32. The increment then reaches 18 and the bullet goes back.
    if (spriteRenderer) spriteRenderer->showFrame(animSprites, impactTimer + FLIGHT_FRAMES - 1);
    if (++impactTimer == BURST_END) gc->destroyBullet(*this);
}

void Bullet::update() {
    const GameController* gc = GameController::instance.get();
    if (!gc || !gc->character) return;
    const engine::Vec2 b = gameObject().localPosition().xy();
    if (const engine::GameObject* current = gc->currentRoom.get()) {
        // Subtracting the room's position puts the character in room coordinates, the space the
        // bullet's local position is in.
        const engine::Vec2 c = (gc->character->gameObject().position() - current->position()).xy();
        const engine::Vec2 apart = c - b;
        if (std::hypot(apart.x, apart.y) < HIT_RADIUS && impactTimer == 0) {
            if (auto* hero = dynamic_cast<Character*>(gc->character.get()))
                hero->die(&gameObject());
            impact();
        }
    }
    // Counted per frame here but read in fixedUpdate() to pick the flight image.
    ++timer;
    if (blocksAt(probeAhead(b, rotation))) impact();
}

// The grid as the layout stores it, hard-only cells included: solid tiles
// and doors stop a bullet, the objects set into walls (its own cannon among
// them) do not, and neither does anything outside the tile layer.
bool Bullet::blocksAt(engine::Vec2 p) const {
    // Rows count downward while y grows upward, hence the minus sign: a point at 3.7 tiles across
    // and -2.4 tiles up is column 3, row 2. In a flipped room the column is mirrored back, because
    // the stored grid is not flipped.
    const auto k0 = static_cast<std::int32_t>(std::trunc(p.x * TILES_PER_UNIT));
    const auto r = -static_cast<std::int32_t>(std::trunc(p.y * TILES_PER_UNIT));
    const std::int32_t k = roomScript && roomScript->flipped ? ROOM_WIDTH_IN_TILES - 1 - k0 : k0;
    if (r < 0 || r >= ROOM_HEIGHT_IN_TILES || k < 0 || k >= ROOM_WIDTH_IN_TILES) return true;
    const Tile* t = roomData ? roomData->tGrid.at(k, r) : nullptr;
    if (!t) return false;
    return t->variant == Tile::PLAIN_WALL || t->tileName == Door::TEMPLATE ||
           t->tileName == TileVocabulary::DOOR_COLLIDER;
}

void Bullet::impact() {
    // A bullet can hit the character and a wall in the same frame; this keeps the second call from
    // restarting the burst and its sound.
    if (impactTimer != 0) return;
    impactTimer = 1;
    playGameSound(&Persistent::explosionAudioClip, BURST_VOLUME);
}

}  // namespace quorvex
