#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/CircleCollider.hpp"
#include "engine/Collider.hpp"
#include "engine/GameObject.hpp"
#include "engine/Resources.hpp"
#include "engine/Rigidbody.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/Vec.hpp"
#include "engine/World.hpp"
#include "game/PlayerCharacter.hpp"

namespace quorvex {

// The runner the player steers. It runs by itself, turns back after pushing
// against a wall for a while, and jumps when asked; input arrives once per
// rendered frame, movement once per fixed step.
//
// Split by concern: the fixed step, probes, running and jumping
// (Character.cpp), per-frame input (CharacterInput.cpp), sprites and effects
// (CharacterAnimation.cpp), collision contacts (CharacterContacts.cpp),
// trigger contacts and warps (CharacterTriggers.cpp), death
// (CharacterDeath.cpp), the ninja's teleport (CharacterTeleport.cpp).
// The object it sits on comes from the "blue_rodent" template
// (CharacterTemplate.cpp), whose children are the probe points.
class WarpEntrance;

class Character : public PlayerCharacter {
public:
    static constexpr std::string_view TEMPLATE = "blue_rodent";

    // Units per second unless said otherwise.
    static constexpr float RUN_SPEED = 1.1f;
    static constexpr float JUMP_FORCE = 4.05f;
    static constexpr float MAX_FALL_SPEED = -3.4f;
    // A landing faster than this (downwards) puffs and sounds.
    static constexpr float HARD_LANDING_SPEED = -1.5f;
    // A jump is dropped while the body already rises faster than this.
    static constexpr float MAX_RISE_FOR_JUMP = 3.9f;
    static constexpr float AIR_ACCELERATION = 0.09f;  // of full speed, per step
    static constexpr float WALL_DAMPING = 0.6f;       // speed factor per step against a wall
    static constexpr std::int32_t WALL_TURN_STEPS = 8;
    // Airborne, the wall counter waits here so a landing against a wall turns
    // on the fourth grounded step.
    static constexpr std::int32_t WALL_TIMER_IN_AIR = 5;
    // Airborne and moved less than this (units) a step, for this many steps
    // in a row: the body is held (wedged), not flying. Free flight never
    // stands still for two steps: gravity alone moves it 0.0027 a step.
    static constexpr float HELD_DISTANCE = 0.001f;
    static constexpr std::int32_t HELD_STEPS = 3;
    static constexpr std::int32_t DELAYED_JUMP = 10;        // frames a jump request stays pending
    static constexpr std::int32_t DELAYED_JUMP_STEP = 3;    // grounded step that answers it
    static constexpr std::int32_t COYOTE_STEPS = 5;         // steps after leaving an edge
    static constexpr std::int32_t COYOTE_JUMP_FRAMES = 10;  // the last jump must be older
    static constexpr std::int32_t WALL_JUMP_FRAMES = 11;
    static constexpr std::int32_t AIR_JUMP_FRAMES = 5;
    static constexpr std::int32_t ENTRY_DISABLE_STEPS = 15;
    static constexpr std::int32_t PUFF_END = 15;       // landingPuffTimer value that hides the puff
    static constexpr float PUFF_GROUND_SEARCH = 0.1f;  // units below the feet: the probe's reach
    static constexpr std::int32_t WALL_IMPACT_END = 10;
    static constexpr std::int32_t MOVING_TILE_STEPS = 3;
    // Dash: full speed for its first steps, then easing off until it ends.
    static constexpr float DASH_SPEED = 2.5f;
    static constexpr std::int32_t DASH_FULL_STEPS = 12;
    static constexpr std::int32_t DASH_END = 20;
    static constexpr float DASH_EASE = 5.71f;
    static constexpr std::int32_t DASH_JUMP_STEPS = 16;  // a dash this young jumps from the air
    // Start placement, units: half a cell to the cell's centre, 6 art pixels
    // up, and a nudge towards the first running direction.
    static constexpr float HALF_CELL = 0.125f;
    // Box2D's polygon skin: boxes collide this far outside their faces. The
    // character is held just inside it (see keepOutOfSkin).
    static constexpr float SKIN = 0.01f;
    static constexpr float SKIN_REST = 0.0001f;
    static constexpr float SKIN_TOLERANCE = 0.001f;
    static constexpr float START_LIFT = 6.0f / 64.0f;
    static constexpr float START_NUDGE = 0.1f;
    static constexpr float TOP_ROW_Y = -0.04f;  // above this the start cell is in the top row
    // How far below its cell a top-row start appears, on every screen as on
    // the reference one: a run must not depend on the view's size.
    static constexpr float TOP_ROW_DROP = 0.6f;
    static constexpr float LOW_START_Y = -1.5f;  // below this the first input waits
    // Cell geometry of the rooms, for xPos / yPos.
    static constexpr std::int32_t TILES_PER_UNIT = 4;
    static constexpr std::int32_t LAST_COLUMN = 13;

    // Swipe thresholds, raw screen pixels.
    static constexpr float SWIPE_DISTANCE = 30;
    static constexpr std::int32_t SWIPE_SETTLE_FRAMES = 5;
    static constexpr float TELEPORT_SWIPE_DOWN = 45;
    static constexpr float TELEPORT_SWIPE_SIDEWAYS = 20;
    static constexpr float RESTING_DISTANCE = 9;

    // Death: the hop, the impact flash and when the sequence hands over.
    static constexpr float DEATH_HOP = 3.8f;     // units per second upwards
    static constexpr float DEATH_DRIFT = 0.25f;  // share of the running speed kept
    static constexpr float DEATH_DEPTH = -9;     // z moved by: in front of the room
    static constexpr float DEATH_SHAKE = 5;      // pixels
    static constexpr float DEATH_VOLUME = 0.7f;
    static constexpr std::int32_t IMPACT_LAST_STEP = 47;  // deadTimer showing the last flash
    static constexpr std::int32_t DEATH_END = 50;         // deadTimer that hands over
    static constexpr float IMPACT_LIFT = 16.0f / 64.0f;   // units above the character
    static constexpr std::int32_t CONTINUE_COINS = 15;    // coins that earn the continue offer
    static constexpr float SKATEBOARD_KICK = -2.5f;       // of the running speed: backwards
    static constexpr float SKATEBOARD_HOP = 5;            // units per second upwards
    // Knight's armour pieces, units (per step for the speeds).
    static constexpr std::size_t DEBRIS_SLOTS = 10;
    static constexpr float DEBRIS_LIFT = 5.0f / 64.0f;
    static constexpr float DEBRIS_SCATTER = 0.11f;
    static constexpr float DEBRIS_IN_FRONT = -0.5f;  // depth from the body's
    static constexpr float DEBRIS_SPREAD = 0.03f;
    static constexpr float DEBRIS_RISE_MIN = 0.05f, DEBRIS_RISE_MAX = 0.1f;
    static constexpr float DEBRIS_DRAG = 0.98f;
    static constexpr float DEBRIS_GRAVITY = 0.004f;
    static constexpr float DEBRIS_MAX_FALL = -0.18f;
    // A stomp: the enemy is this far below (units) and the bounce this strong.
    static constexpr float STOMP_MARGIN = 12.0f / 64.0f;
    static constexpr float STOMP_BOUNCE = 3.4f;
    static constexpr std::int32_t WARP_COOL_DOWN = 19;  // steps pipes ignore the character

    // Teleport, by teleportTimer value (one a step).
    static constexpr std::int32_t TELEPORT_ROOMS = 10;  // rooms until a teleport is ready
    static constexpr std::int32_t TELEPORT_PUFF = 10;   // the smoke sound
    static constexpr std::int32_t TELEPORT_OUT_FRAMES = 27;
    static constexpr std::int32_t TELEPORT_HIDDEN = 28;
    static constexpr std::int32_t TELEPORT_MOVE = 35;  // lands outside the room
    static constexpr std::int32_t TELEPORT_CLOUD_FRAME = 17;
    static constexpr std::int32_t TELEPORT_BACK_FROM = 36;  // return frames 16 down to 0...
    static constexpr std::int32_t TELEPORT_BACK_TO = 52;    // ...until this value
    static constexpr std::int32_t TELEPORT_END = 53;
    static constexpr float TELEPORT_VOLUME = 0.9f;
    // Landing spots, units from the room's origin: just outside a side edge
    // (0.44 beyond it) or below the bottom edge.
    static constexpr float TELEPORT_OUTSIDE = 0.44f;
    static constexpr float ROOM_WIDTH = 3.5f, ROOM_HEIGHT = 8;
    static constexpr float EXIT_TOP_Y = -1.5f, EXIT_BOTTOM_Y = -4;
    static constexpr float EXIT_BOTTOM_LEFT_X = 0.5f, EXIT_BOTTOM_RIGHT_X = 3;
    // How much further down a bottom exit's landing spot lies, on every
    // screen as on the reference one.
    static constexpr float BELOW_EXIT_DROP = 0.25f;
    // The sign bobs this high above the character, this much, this slowly.
    static constexpr float SIGN_HEIGHT = 0.4f;
    static constexpr float SIGN_BOB = 0.06f;
    static constexpr float SIGN_BOB_PERIOD = 6;  // steps per radian

    enum DIRECTIONS : std::int32_t { NONE = 0, LEFT = 1, RIGHT = 2, UP = 3, DOWN = 4 };

    std::int32_t xPos = 0, yPos = 0;
    float maxSpeedL = RUN_SPEED;
    float maxSpeedR = RUN_SPEED;
    float currentSpeed = 0;  // -1 to 1 of the current direction's speed
    bool facingRight = true;
    bool grounded = false;
    std::int32_t groundedTimer = 0;
    std::int32_t notGroundedTimer = 1;
    std::int32_t animFallTimer = 0;
    engine::Ref<engine::GameObject> groundCheck;
    engine::Ref<engine::GameObject> rightCheck;
    float groundRadius = 0.04f;
    std::uint32_t groundCollisionMask = 0;
    engine::Ref<engine::CircleCollider> circleCollider1, circleCollider2;
    bool goingLeft = false;
    std::int32_t jumpTimer = 0;  // frames
    std::int32_t deadTimer = 0;
    std::string deathCause;                // template name of what killed it; empty if nothing did
    std::int32_t swipeDetectionTimer = 0;  // frames
    bool hasStoppedSwipe = true;
    engine::Vec2 touchSwipeStartPos;
    std::int32_t wallHitTimer = 0;
    bool againstWall = false;
    std::int32_t usedJumps = 0;
    std::int32_t delayedJumpTimer = 0;  // frames
    std::int32_t onMovingTileTimer = 0;
    bool hasSwipedFirstTime = false;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::SpriteRenderer> puffRenderer;
    engine::FrameList landingPuffSprites;
    engine::Ref<engine::GameObject> landingPuffPosRef;
    std::int32_t landingPuffTimer = 0;
    engine::Ref<engine::SpriteRenderer> deathImpactRenderer;
    engine::Ref<engine::GameObject> magnetField;
    engine::FrameList magnetFieldSprites;
    std::int32_t magnetFieldEndTimer = 0;
    engine::FrameList runSprites, jumpSprites, fallSprites, deadSprites, getUpSprites;
    engine::FrameList wallImpactSprites;
    std::int32_t wallImpactTimer = 0;
    std::int32_t dashTimer = 0;
    std::int32_t teleportTimer = 0;
    std::int32_t warpTimer = 0;
    bool invincible = false;
    // Death and power-up effects.
    engine::FrameList deathImpactSprites, debrisSprites, skateSprites, naked_knight_hitSprites;
    engine::FrameList ninja_teleportSprites, mr_smooth_dashSprites;
    std::array<engine::Ref<engine::GameObject>, DEBRIS_SLOTS> debris;
    std::array<engine::Vec2, DEBRIS_SLOTS> debrisSpeed{};
    bool armoured = false;  // shows the knight's armoured frame lists
    bool jumpLoop = true, fallLoop = true;
    DIRECTIONS lastSwipe = NONE;
    CHARACTERS character;

    Character();

    void onCreate() override;
    void fixedUpdate() override;
    void update() override;
    void onCollisionEnter(const engine::Contact& contact) override;
    void onCollisionStay(const engine::Contact& contact) override;
    void onTriggerEnter(const engine::Contact& contact) override;

    void jump(bool switchDir, float forceV);
    // The jump request of the up arrow and of an upward swipe. True when an
    // ordinary jump (ground, edge grace or dash) answered it.
    bool requestJump();
    void Flip();
    void switchDirection(std::int32_t dir) override;
    void blockCeiling() override;
    void animationControl();
    // Kills the character unless it is invincible (teleporting) or dead
    // already; `killer` is what touched it, if anything did.
    void die(const engine::GameObject* killer = nullptr);
    bool isDead() const override { return deadTimer > 0; }
    void dash();
    void activateMagnetField();
    // Enters a pipe unless one was entered in the last WARP_COOL_DOWN steps.
    void warp(WarpEntrance& pipe);
    // The teleport step; runs instead of the rest of the fixed step.
    void teleportControl();
    // EXTRA_HIT and not yet used in this run: this death will be undone.
    bool hasExtraHitLeft() const;

    engine::Rigidbody* body() const { return body_.get(); }

private:
    void start();
    void chooseCharacter();
    void placeAtStart();
    void probeGround();
    void landed();
    void keepOutOfSkin();
    void animateLandingPuff();
    void animateWallImpact();
    void animateMagnetField();
    void probeWall();
    void watchHold();
    void run();
    void wallJump();
    void dashStep();
    void deathStep();
    void breakArmour();
    void moveDebris();
    void endDeath();
    void touchDeadly(const engine::Contact& contact);
    void warpCoolDown();
    void bobSign();
    void showSign();
    void teleportOut();
    void updateCellPosition();
    void readKeys();
    void readSwipe();
    void steer(bool left);
    void startTeleport();
    void showFrame(const engine::FrameList& list, std::int32_t index);
    engine::Vec2 velocity() const;
    void setVelocity(engine::Vec2 v);

    bool started_ = false;
    engine::Vec2 lastStepPosition_;
    std::int32_t heldSteps_ = 0;
    engine::Ref<engine::Rigidbody> body_;
};

}  // namespace quorvex
