#include "engine/Time.hpp"
#include "player/Character.hpp"
#include "player/TouchTargets.hpp"
#include "rooms/Labels.hpp"
#include "rooms/WorldUnits.hpp"

namespace quorvex {

namespace {
constexpr float RIDE_FAST = 1.6f, RIDE_SLOW = 0.6f;  // units per second, with and against the tile
// Frames since the last jump before a rising tile takes the character along.
constexpr std::int32_t RIDE_AFTER_JUMP = 3;
// Where the pivot of a character standing on a tile sits above the tile's
// centre: half the tile, the feet line and the walls' skin (docs/physics.md).
constexpr float HALF_CELL = WorldUnits::TILE_SIZE / 2;
constexpr float RIDE_HEIGHT = HALF_CELL + 0.125f + 0.01f;
// Per second: the gap closes in exactly one fixed step. Faster overshoots
// the tile and leaves it, which makes the ride bounce.
constexpr float CATCH_UP = static_cast<float>(1.0 / engine::Time::fixedDeltaTime);
// The contact's normal points more down than sideways: the tile is on the
// character's head, not passing at its side.
constexpr float PRESSED_FROM_ABOVE = 0.7f;
}  // namespace

// Springs and crumbling tiles react to the character's contacts on their own
// side of the contact, so the character needs no knowledge of them; it only
// dies of what is labelled deadly.
void Character::onCollisionEnter(const engine::Contact& contact) {
    if (contact.otherLabel == Labels::DEADLY) die(contact.other);
}

// Riding the top of a moving tile: sideways tiles speed the run with them and
// slow it against them; a rising tile carries the character up with it. The
// speeds return two steps after the last contact (probeWall).
//
// A tile coming down on a character that stands on the ground crushes it:
// pressed between the two, the physics would push it through one of them,
// the floor as likely as the tile, and out of the room.
void Character::onCollisionStay(const engine::Contact& contact) {
    if (contact.otherLabel != Labels::MOVING_TILE || !contact.other) return;
    const auto* tile = contact.other->get<RideableTile>();
    if (!tile) return;
    const float tileY = contact.other->position().y;
    const float y = gameObject().position().y;
    if (y < tileY - HALF_CELL && contact.normal.y < -PRESSED_FROM_ABOVE && grounded &&
        tile->rideDirection() == RideableTile::DOWN && !isDead()) {
        die(contact.other);
        return;
    }
    if (y <= tileY + HALF_CELL) return;
    onMovingTileTimer = 1;
    switch (tile->rideDirection()) {
        case RideableTile::LEFT:
            maxSpeedL = RIDE_FAST;
            maxSpeedR = RIDE_SLOW;
            break;
        case RideableTile::RIGHT:
            maxSpeedL = RIDE_SLOW;
            maxSpeedR = RIDE_FAST;
            break;
        case RideableTile::UP:
            if (jumpTimer >= RIDE_AFTER_JUMP && !isDead()) {
                setVelocity({0, (tileY + RIDE_HEIGHT - y) * CATCH_UP});
            }
            break;
        case RideableTile::DOWN:
            break;
    }
}

}  // namespace quorvex
