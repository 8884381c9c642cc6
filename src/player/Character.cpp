#include "player/Character.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.hpp"
#include "engine/Physics.hpp"
#include "game/GameController.hpp"
#include "player/CharacterRoster.hpp"
#include "player/GameSound.hpp"
#include "rooms/Layers.hpp"
#include "rooms/WorldUnits.hpp"

namespace quorvex {

namespace {
// A jump is dropped while the body already rises faster than this (units per second).
constexpr float MAX_RISE_FOR_JUMP = 3.9f;
// A landing faster than this (units per second downwards) puffs and sounds.
constexpr float HARD_LANDING_SPEED = -1.5f;
// Airborne and moved less than this (units) a step, for this many steps
// in a row: the body is held (wedged), not flying. Free flight never
// stands still for two steps: gravity alone moves it 0.0027 a step.
constexpr float HELD_DISTANCE = 0.001f;
constexpr std::int32_t HELD_STEPS = 3;
constexpr std::int32_t DELAYED_JUMP_STEP = 3;    // grounded step that answers a pending jump
constexpr std::int32_t COYOTE_JUMP_FRAMES = 10;  // the last jump must be older
constexpr std::int32_t WALL_JUMP_FRAMES = 11;
constexpr std::int32_t AIR_JUMP_FRAMES = 5;
constexpr std::int32_t ENTRY_DISABLE_STEPS = 15;
constexpr float PUFF_GROUND_SEARCH = 0.1f;  // units below the feet: the probe's reach
constexpr std::int32_t MOVING_TILE_STEPS = 3;
// Dash: full speed (units per second) for its first steps, then easing off
// until it ends.
constexpr float DASH_SPEED = 2.5f;
constexpr std::int32_t DASH_FULL_STEPS = 12;
constexpr std::int32_t DASH_END = 20;
constexpr float DASH_EASE = 5.71f;
constexpr std::int32_t DASH_JUMP_STEPS = 16;  // a dash this young jumps from the air
// Box2D's polygon skin: boxes collide this far (units) outside their faces.
// The character is held just inside it (see keepOutOfSkin).
constexpr float SKIN = 0.01f;
constexpr float SKIN_REST = 0.0001f;
constexpr float SKIN_TOLERANCE = 0.001f;
// Start placement, units: half a cell to the cell's centre, 6 art pixels
// up, and a nudge towards the first running direction.
constexpr float START_LIFT = WorldUnits::pixels(6);
constexpr float HALF_CELL = WorldUnits::TILE_SIZE / 2;
constexpr float START_NUDGE = 0.1f;
constexpr float TOP_ROW_Y = -0.04f;  // above this the start cell is in the top row
// How far below its cell a top-row start appears, on every screen as on
// the reference one: a run must not depend on the view's size.
constexpr float TOP_ROW_DROP = 0.6f;
constexpr float LOW_START_Y = -1.5f;  // below this the first input waits
}  // namespace

Character::Character() : character(static_cast<CHARACTERS>(GameController::currentCharacterID)) {
    teleportRoomCounter = TELEPORT_ROOMS;
    groundCollisionMask = engine::Physics::layerBit(Layers::WALLS);
}

void Character::onCreate() {
    engine::GameObject& self = gameObject();
    body_ = self.get<engine::Rigidbody>();
    spriteRenderer = self.get<engine::SpriteRenderer>();
    registerWithController();
    if (GameController* gc = GameController::instance.get()) {
        if (gc->landingPuff) {
            puffRenderer = gc->landingPuff->get<engine::SpriteRenderer>();
            gc->landingPuff->setActive(true);
        }
        if (gc->deathImpact) {
            deathImpactRenderer = gc->deathImpact->get<engine::SpriteRenderer>();
            gc->deathImpact->setActive(true);
        }
        if (gc->wallImpact) gc->wallImpact->setActive(false);
        if (gc->skateboard) gc->skateboard->setActive(false);
    }
    if (puffRenderer) puffRenderer->setEnabled(false);
    if (deathImpactRenderer) deathImpactRenderer->setEnabled(false);
    chooseCharacter();
}

// The builder places the object after its template has run, so the steps
// that start from that place wait for the first step or frame it sees.
void Character::start() {
    started_ = true;
    if (magnetField) {
        if (auto* field = magnetField->get<engine::SpriteRenderer>()) field->setEnabled(false);
    }
    if (ninjutsuSign) ninjutsuSign->setActive(false);
    placeAtStart();
}

void Character::chooseCharacter() {
    const Persistent* run = Persistent::instance.get();
    const bool armourLost = run && run->hasUsedExtraHit;
    const CharacterLook& look = CharacterRoster::look(character, armourLost);
    armoured = character == KNIGHT && !armourLost;
    const auto list = [](std::string_view name) {
        return name.empty() ? engine::FrameList{} : engine::Resources::frameList(name);
    };
    runSprites = list(look.run);
    jumpSprites = list(look.jump);
    fallSprites = list(look.fall);
    deadSprites = list(look.dead);
    getUpSprites = list(look.getUp);
    jumpLoop = look.jumpLoop;
    fallLoop = look.fallLoop;
    const auto id = static_cast<std::size_t>(character);
    const bool inForce = id < GameController::upgraded.size() &&
                         GameController::upgraded[id] != 0 && GameController::activated[id] != 0;
    powerups = inForce ? look.powerup : 0;
}

void Character::placeAtStart() {
    const Persistent* run = Persistent::instance.get();
    const bool flipped = run && run->currentRoomIsFlipped;
    engine::GameObject& self = gameObject();
    engine::Vec3 p = self.position();
    p.x += HALF_CELL + (flipped ? -START_NUDGE : START_NUDGE);
    p.y += START_LIFT - HALF_CELL;
    const bool topRow = p.y > TOP_ROW_Y;
    if (topRow) p.y -= TOP_ROW_DROP;
    self.setPosition(p);
    if (topRow && character != CLIVE) {
        showFrame(fallSprites, 0);
    } else {
        showFrame(runSprites, 0);
    }
    if (flipped) {
        goingLeft = true;
        Flip();
    }
    disableSwipeTimer = p.y > LOW_START_Y ? 0 : ENTRY_DISABLE_STEPS;
}

void Character::fixedUpdate() {
    if (!started_) start();
    animationControl();
    warpCoolDown();
    animateMagnetField();
    if (deadTimer >= 1) {
        deathStep();
        return;
    }
    if (disableSwipeTimer > 0) --disableSwipeTimer;
    bobSign();
    dashStep();
    engine::Vec2 v = velocity();
    if (v.y < MAX_FALL_SPEED) setVelocity({v.x, MAX_FALL_SPEED});
    if (groundedTimer > 0) ++groundedTimer;
    if (notGroundedTimer > 0) ++notGroundedTimer;
    probeGround();
    keepOutOfSkin();
    animateLandingPuff();
    animateWallImpact();
    showSign();
    if (teleportTimer > 0) {
        teleportControl();
        return;
    }
    probeWall();
    watchHold();
    if (!hasSwipedFirstTime) return;
    run();
}

void Character::probeGround() {
    const engine::Vec2 at =
        groundCheck ? groundCheck->position().xy() : gameObject().position().xy();
    grounded =
        engine::Physics::overlapCircle(at, groundRadius, groundCollisionMask, false) != nullptr;
    if (grounded) {
        if (groundedTimer == 0) landed();
        hasSwipedFirstTime = true;
        notGroundedTimer = 0;
        if (groundedTimer == DELAYED_JUMP_STEP && delayedJumpTimer > 0) {
            jump(false, JUMP_FORCE);
            engine::Log::write("delayed jump");
        }
    } else {
        if (notGroundedTimer == 0) {
            notGroundedTimer = 1;
            usedJumps = 0;
        }
        groundedTimer = 0;
    }
}

// Box2D settles a landing body inside the 0.01-unit skin round every box,
// and a body inside the skin of a row of boxes meets the next box's rounded
// corner at a seam: a bump that costs speed on floors and catches slides
// along walls. Lifted back to the skin's edge (just inside it, so that the
// contact holds), the round colliders touch faces only.
void Character::keepOutOfSkin() {
    engine::GameObject& self = gameObject();
    engine::Vec3 p = self.position();
    const float side = self.localScale().x < 0 ? -1.0f : 1.0f;
    bool moved = false;
    const auto push = [&](const engine::CircleCollider* c, engine::Vec2 direction) {
        if (!c) return;
        const engine::Vec2 offset = c->offset();
        const engine::Vec2 centre{p.x + offset.x * side, p.y + offset.y};
        const engine::RaycastHit hit = engine::Physics::raycast(
            centre, direction, c->radius() + SKIN, groundCollisionMask, false);
        const float gap = hit.hit ? hit.distance - c->radius() : SKIN;
        if (gap >= SKIN - SKIN_TOLERANCE) return;
        const float back = SKIN - SKIN_REST - gap;
        p.x -= direction.x * back;
        p.y -= direction.y * back;
        moved = true;
    };
    if (grounded && velocity().y <= 0) push(circleCollider1.get(), {0, -1});
    if (againstWall) {
        push(circleCollider1.get(), {side, 0});
        push(circleCollider2.get(), {side, 0});
    }
    if (moved) self.setPosition(p);
}

void Character::landed() {
    groundedTimer = 1;
    if (landingPuffTimer != 0 || velocity().y >= HARD_LANDING_SPEED) return;
    if (character != CLIVE && puffRenderer) {
        landingPuffTimer = 1;
        puffRenderer->setEnabled(true);
        if (landingPuffPosRef) {
            // The probe sees the ground a step before the feet touch it; the
            // puff belongs on the ground itself.
            engine::Vec3 at = landingPuffPosRef->position();
            const engine::RaycastHit floor = engine::Physics::raycast(
                at.xy(), {0, -1}, PUFF_GROUND_SEARCH, groundCollisionMask, false);
            if (floor.hit) at.y = floor.point.y;
            engine::GameObject& puff = puffRenderer->gameObject();
            puff.setPosition({at.x, at.y, puff.position().z});
        }
    }
    playGameSound(&Persistent::landAudioClip, 0.4f);
}

void Character::probeWall() {
    if (wallHitTimer >= WALL_TURN_STEPS) {
        goingLeft = !goingLeft;
        wallHitTimer = 0;
    }
    const engine::Vec2 at = rightCheck ? rightCheck->position().xy() : gameObject().position().xy();
    if (engine::Physics::overlapCircle(at, groundRadius, groundCollisionMask, false)) {
        ++wallHitTimer;
        currentSpeed *= WALL_DAMPING;
        againstWall = true;
    } else {
        wallHitTimer = 0;
        againstWall = false;
    }
    if (!grounded) wallHitTimer = WALL_TIMER_IN_AIR;
    if (onMovingTileTimer >= 1 && ++onMovingTileTimer >= MOVING_TILE_STEPS) {
        onMovingTileTimer = 0;
        maxSpeedL = RUN_SPEED;
        maxSpeedR = RUN_SPEED;
    }
}

// A jump into a slot lower than the body (feet against a corner, head under
// a ledge end) can wedge it: the run's push into the corner lifts the body
// against the ceiling, which holds it there, off the ground, for good. A held
// body counts as pushing against a wall: the push dies away and gravity
// slides it off the corner.
void Character::watchHold() {
    const engine::Vec2 p = gameObject().position().xy();
    const engine::Vec2 moved{p.x - lastStepPosition_.x, p.y - lastStepPosition_.y};
    lastStepPosition_ = p;
    const bool still = std::abs(moved.x) < HELD_DISTANCE && std::abs(moved.y) < HELD_DISTANCE;
    heldSteps_ = !grounded && still ? heldSteps_ + 1 : 0;
    if (heldSteps_ >= HELD_STEPS) currentSpeed *= WALL_DAMPING;
}

void Character::run() {
    const engine::Vec2 v = velocity();
    if (goingLeft) {
        currentSpeed = grounded ? -1.0f : std::clamp(currentSpeed - AIR_ACCELERATION, -1.0f, 0.0f);
        setVelocity({currentSpeed * maxSpeedL, v.y});
        if (facingRight) Flip();
    } else {
        currentSpeed = grounded ? 1.0f : std::clamp(currentSpeed + AIR_ACCELERATION, 0.0f, 1.0f);
        setVelocity({currentSpeed * maxSpeedR, v.y});
        if (!facingRight) Flip();
    }
}

void Character::Flip() {
    facingRight = !facingRight;
    engine::Vec3 s = gameObject().localScale();
    s.x = -s.x;
    gameObject().setLocalScale(s);
    playGameSound(&Persistent::switchDirectionAudioClip, 0.7f);
}

void Character::switchDirection(std::int32_t dir) {
    if (dir == 1) {
        goingLeft = false;
    } else if (dir == 0) {
        goingLeft = true;
    } else if (dir == -1) {
        goingLeft = !goingLeft;
    }
}

void Character::blockCeiling() { setVelocity({velocity().x, -1.0f}); }

void Character::jump(bool switchDir, float forceV) {
    const engine::Vec2 v = velocity();
    if (v.y > MAX_RISE_FOR_JUMP) return;
    wallHitTimer = 0;
    ++usedJumps;
    setVelocity({v.x, forceV});
    delayedJumpTimer = 0;
    jumpTimer = 0;
    if (GameController::hasSwipedUp == 0) GameController::hasSwipedUp = 1;
    if (switchDir) {
        playGameSound(&Persistent::wallJumpAudioClip, 0.25f);
        const bool wasGoingLeft = goingLeft;
        goingLeft = !goingLeft;
        currentSpeed = wasGoingLeft ? 1.0f : -1.0f;
    } else {
        playGameSound(&Persistent::jumpAudioClip, 0.2f);
    }
}

bool Character::requestJump() {
    delayedJumpTimer = 1;
    const bool edgeGrace = notGroundedTimer <= COYOTE_STEPS && jumpTimer > COYOTE_JUMP_FRAMES;
    const bool dashing = dashTimer >= 1 && dashTimer <= DASH_JUMP_STEPS;
    if (grounded || edgeGrace || dashing) {
        jump(false, JUMP_FORCE);
        return true;
    }
    if (hasPowerup(WALL_JUMP) && againstWall) {
        if (wallImpactTimer == 0 && jumpTimer >= WALL_JUMP_FRAMES) wallJump();
    } else if (hasPowerup(DOUBLE_JUMP) && usedJumps == 0 && jumpTimer >= AIR_JUMP_FRAMES) {
        notGroundedTimer = 1;
        jump(false, JUMP_FORCE);
    }
    return false;
}

void Character::wallJump() {
    jump(true, JUMP_FORCE);
    wallImpactTimer = 1;
    GameController* gc = GameController::instance.get();
    engine::GameObject* impact = gc ? gc->wallImpact.get() : nullptr;
    if (impact) impact->setActive(true);
    const engine::Vec3 p = gameObject().position();
    const float roomX = gc && gc->currentRoom ? gc->currentRoom->position().x : 0.0f;
    const float d = p.x - roomX;
    const auto n = static_cast<std::int32_t>(d * WorldUnits::TILES_PER_UNIT);
    engine::Log::write(std::to_string(d));
    engine::Log::write(std::to_string(n));
    if (!impact) return;
    const float scaleX = gameObject().localScale().x;
    float x = roomX + static_cast<float>(n) * WorldUnits::TILE_SIZE;
    if (scaleX == 1.0f) x += WorldUnits::TILE_SIZE;
    impact->setPosition({x, p.y, 0});
    engine::Vec3 s = impact->localScale();
    s.x = -scaleX;
    impact->setLocalScale(s);
}

void Character::dashStep() {
    if (dashTimer < 1) return;
    const std::int32_t d = dashTimer++;
    if (dashTimer <= DASH_FULL_STEPS) {
        maxSpeedL = maxSpeedR = DASH_SPEED;
    } else {
        // Going left the burst eases off; going right it holds to the end.
        maxSpeedL = static_cast<float>(DASH_END - d) / DASH_EASE + RUN_SPEED;
    }
    if (dashTimer == DASH_END + 1) {
        dashTimer = 0;
        maxSpeedL = maxSpeedR = RUN_SPEED;
    }
    if (!grounded) maxSpeedL = maxSpeedR = RUN_SPEED;
}

void Character::dash() {
    if (dashTimer != 0) return;
    dashTimer = 1;
    playGameSound(&Persistent::dashAudioClip, 0.9f);
}

engine::Vec2 Character::velocity() const {
    const engine::Rigidbody* b = body_.get();
    return b ? b->velocity() : engine::Vec2{};
}

void Character::setVelocity(engine::Vec2 v) {
    if (engine::Rigidbody* b = body_.get()) b->setVelocity(v);
}

}  // namespace quorvex
