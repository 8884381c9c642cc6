/*
 * Makes a path-following tile that carries the bodies standing on it and animates a flame below.
 * onCollisionStay() collects riders, and the next fixedUpdate() moves the tile through the base
 * class, hands its vertical speed to those riders and empties the list. rideDirection() reports
 * the last path direction in the terms of RideableTile.
 */
#include "objects/MovingTile.hpp"

#include <iterator>

#include "engine/Time.hpp"
#include "game/GameController.hpp"
#include "rooms/Labels.hpp"
#include "rooms/TemplateDef.hpp"
#include "rooms/WorldUnits.hpp"

namespace quorvex {

namespace {
using WorldUnits::TILE_SIZE;

// The flame hangs under the piece from its centre.
constexpr PartDef FLAME = {.name = "flame", .frameList = MovingTile::FLAME_SPRITES};

// One name serves as both template and sprite. The solid box covers the full tile, centred on the
// pivot, which is what the rider test in onCollisionStay() relies on.
constexpr TemplateDef piece(std::string_view name) {
    return onPath({.name = name,
                   .sprite = name,
                   .shapes = {box({TILE_SIZE, TILE_SIZE}, {0, 0})},
                   .label = Labels::MOVING_TILE,
                   .layer = Layers::WALLS,
                   .part = &FLAME});
}

// Layouts build a platform as a left end, middle pieces and a right end.
constexpr TemplateDef PIECES[] = {piece("moving_tile"), piece("moving_tile_corner"),
                                  piece("moving_tile_corner_flip")};
}  // namespace

MovingTile::MovingTile(const TemplateArt&)
    : flameSprites(engine::Resources::frameList(FLAME_SPRITES)) {}

void MovingTile::registerTemplates() {
    for (const TemplateDef& def : PIECES) registerComponentTemplate<MovingTile>(def);
}

void MovingTile::onCreate() {
    // The flame is found by its part name; without one the pointers stay empty and fixedUpdate()
    // skips the animation.
    for (engine::GameObject* child : gameObject().children()) {
        if (child->name() == FLAME.name) flame = child;
    }
    if (flame) flameSpriteRenderer = flame->get<engine::SpriteRenderer>();
}

void MovingTile::fixedUpdate() {
    const float y = gameObject().localPosition().y;
    EntityOnPath::fixedUpdate();
    // Measured from the real change in y, so a snap onto a path point or a step without movement
    // is included. A rise of 0.012 units in a step of 0.02 seconds would give 0.6 units per
    // second.
    carryRiders((gameObject().localPosition().y - y) /
                static_cast<float>(engine::Time::fixedDeltaTime));
    const GameController* gc = GameController::instance.get();
    if (!flameSpriteRenderer || !gc) return;
    // Each set of FLAME_FRAMES frames loops by itself; the rising set starts at RISING_FLAME, and
    // the other directions share the one at 0.
    const std::ptrdiff_t first = direction == EntityOnPath::UP ? RISING_FLAME : 0;
    flameSpriteRenderer->showFrame(flameSprites, first + gc->timer % FLAME_FRAMES);
}

// A rider stands on the top face: its pivot is above the tile's upper half.
void MovingTile::onCollisionStay(const engine::Contact& contact) {
    if (!contact.other) return;
    auto* body = contact.other->get<engine::Rigidbody>();
    // Only dynamic bodies are carried; others keep the velocity they have.
    if (!body || body->type() != engine::Rigidbody::Type::Dynamic) return;
    if (contact.other->position().y <= gameObject().position().y + TILE_SIZE / 2) return;
    riders_.emplace_back(body);
}

void MovingTile::carryRiders(float verticalSpeed) {
    for (const engine::Ref<engine::Rigidbody>& rider : riders_) {
        if (!rider) continue;
        const engine::Vec2 v = rider->velocity();
        // A body rising faster than the tile by LEAVING_SPEED or more is leaving it, as in a jump,
        // and keeps its velocity. The others take the tile's vertical speed, and x is left alone
        // in either case.
        if (v.y < verticalSpeed + LEAVING_SPEED) rider->setVelocity({v.x, verticalSpeed});
    }
    // Contacts have to be reported anew before the next step, so a body that has left is not
    // carried again.
    riders_.clear();
}

RideableTile::DIRECTION MovingTile::rideDirection() const {
    // By the path's directions, in their order: up, down, left, right.
    constexpr RideableTile::DIRECTION RIDE[] = {RideableTile::UP, RideableTile::DOWN,
                                                RideableTile::LEFT, RideableTile::RIGHT};
    // The table's order must match EntityOnPath::DIRECTIONS: LEFT is 2 there and picks the third
    // entry.
    return direction >= 0 && direction < std::ssize(RIDE) ? RIDE[direction] : RideableTile::RIGHT;
}

}  // namespace quorvex
