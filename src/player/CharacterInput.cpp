/*
 * Turns key presses and the swipes of one finger into turns, jumps, dashes and teleports, once per
 * rendered frame. update() refreshes the character's cell in the room first, goes no further once
 * death has begun, then ages a pending jump and reads the keys before the swipe. Both readers end
 * in the same calls: steer(), requestJump(), dash() and startTeleport(). While disableSwipeTimer
 * is not zero, sideways keys and swipe judgements are held back, but the up and down keys still
 * work.
 */
#include <cmath>

#include "engine/Input.hpp"
#include "game/GameController.hpp"
#include "player/Character.hpp"
#include "rooms/Room.hpp"
#include "rooms/WorldUnits.hpp"

namespace quorvex {

namespace {
// Of a room, for xPos in a flipped room.
constexpr std::int32_t LAST_COLUMN = WorldUnits::ROOM_WIDTH_IN_TILES - 1;
constexpr std::int32_t DELAYED_JUMP = 10;  // frames a jump request stays pending
// Swipe thresholds, raw screen pixels.
constexpr float SWIPE_DISTANCE = 30;
constexpr std::int32_t SWIPE_SETTLE_FRAMES = 5;
constexpr float TELEPORT_SWIPE_DOWN = 45;
constexpr float TELEPORT_SWIPE_SIDEWAYS = 20;
constexpr float RESTING_DISTANCE = 9;
}  // namespace

// Runs every rendered frame, paused or not: a press during the pause takes
// effect at once and its motion resumes with the physics.
void Character::update() {
    if (!started_) start();
    updateCellPosition();
    if (deadTimer > 0) return;
    // A timer at 1 climbs to 10 in nine frames; the tenth takes it past the limit and drops the
    // request.
    if (delayedJumpTimer >= 1 && ++delayedJumpTimer > DELAYED_JUMP) delayedJumpTimer = 0;
    readKeys();
    readSwipe();
}

void Character::updateCellPosition() {
    const GameController* gc = GameController::instance.get();
    const engine::GameObject* room = gc ? gc->currentRoom.get() : nullptr;
    const engine::Vec3 origin = room ? room->position() : engine::Vec3{};
    const engine::Vec3 p = gameObject().position();
    xPos = static_cast<std::int32_t>((p.x - origin.x) * WorldUnits::TILES_PER_UNIT);
    // Rows count downwards while y grows upwards, hence the minus. The cast cuts towards zero, so
    // 2.7 tiles below the origin is row 2.
    yPos = -static_cast<std::int32_t>((p.y - origin.y) * WorldUnits::TILES_PER_UNIT);
    const Room* script = room ? room->get<Room>() : nullptr;
    if (script && script->flipped) xPos = LAST_COLUMN - xPos;
}

void Character::readKeys() {
    using engine::Input;
    using engine::Key;
    if (Input::keyDown(Key::Down)) startTeleport();
    if (Input::keyDown(Key::Up)) requestJump();
    if (Input::keyDown(Key::Left) && disableSwipeTimer == 0) {
        // Tested before steer() changes goingLeft: a press in the direction already run dashes, a
        // press the other way only turns.
        if (hasPowerup(DASH) && goingLeft && grounded) dash();
        steer(true);
    }
    if (Input::keyDown(Key::Right) && disableSwipeTimer == 0) {
        if (hasPowerup(DASH) && !goingLeft && grounded) dash();
        steer(false);
    }
}

void Character::startTeleport() {
    if (hasPowerup(TELEPORT) && ninjutsuSign && ninjutsuSign->activeSelf() && teleportTimer == 0) {
        teleportTimer = 1;
    }
}

void Character::steer(bool left) {
    goingLeft = left;
    hasSwipedFirstTime = true;
    std::int32_t& flag = left ? GameController::hasSwipedLeft : GameController::hasSwipedRight;
    if (flag == 0) flag = 1;
}

// The first touch (or the mouse standing in for it) judged every 30 pixels of
// travel from where the last judgement was made.
void Character::readSwipe() {
    using engine::Input;
    if (swipeDetectionTimer >= 1) ++swipeDetectionTimer;
    const bool touching = Input::pointerHeld() || Input::pointerUp();
    bool ended = false;
    if (touching && Input::pointerDown()) {
        touchSwipeStartPos = Input::pointerPosition();
        swipeDetectionTimer = 1;
        hasStoppedSwipe = true;
    }
    if (touching && Input::pointerUp()) {
        swipeDetectionTimer = 0;
        ended = true;
    }
    // Counted ahead of the early returns, so it advances without a touch too; onCollisionStay()
    // reads it before a rising tile may lift the character.
    ++jumpTimer;
    const engine::Vec2 finger = Input::pointerPosition();
    const float dist = touching ? (finger - touchSwipeStartPos).length() : 0.0f;
    // Short travel goes on only when the finger lifts or has settled. After a judgement sets the
    // timer to 1, the fifth frame makes it 6 and passes; a finger then within 9 pixels of its
    // start re-arms the same direction.
    if (dist <= SWIPE_DISTANCE && swipeDetectionTimer <= SWIPE_SETTLE_FRAMES && !ended) return;
    if (disableSwipeTimer != 0) return;
    if (dist > SWIPE_DISTANCE) {
        const float dx = finger.x - touchSwipeStartPos.x;
        const float dy = finger.y - touchSwipeStartPos.y;
        if (dy < -TELEPORT_SWIPE_DOWN && std::abs(dx) < TELEPORT_SWIPE_SIDEWAYS) {
            startTeleport();
        } else if (dy > std::abs(dx)) {
            // The swipe is recorded only if requestJump() accepts it, so a refused jump can be
            // tried again after the next stretch of travel.
            if ((lastSwipe != UP || hasStoppedSwipe) && requestJump()) {
                lastSwipe = UP;
                hasStoppedSwipe = false;
            }
        } else if (dx > SWIPE_DISTANCE && (lastSwipe != RIGHT || hasStoppedSwipe)) {
            if (hasPowerup(DASH) && !goingLeft && grounded) dash();
            steer(false);
            hasStoppedSwipe = false;
            lastSwipe = RIGHT;
        } else if (dx < -SWIPE_DISTANCE && (lastSwipe != LEFT || hasStoppedSwipe)) {
            if (hasPowerup(DASH) && goingLeft && grounded) dash();
            steer(true);
            hasStoppedSwipe = false;
            lastSwipe = LEFT;
        }
        swipeDetectionTimer = 1;
        touchSwipeStartPos = finger;
    }
    if (dist < RESTING_DISTANCE) hasStoppedSwipe = true;
}

}  // namespace quorvex
