#pragma once
#include <cstdint>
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
// (CharacterAnimation.cpp), contacts and death (CharacterContacts.cpp).
// The object it sits on comes from the "blue_rodent" template
// (CharacterTemplate.cpp), whose children are the probe points.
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
    static constexpr std::int32_t DELAYED_JUMP = 10;        // frames a jump request stays pending
    static constexpr std::int32_t DELAYED_JUMP_STEP = 3;    // grounded step that answers it
    static constexpr std::int32_t COYOTE_STEPS = 5;         // steps after leaving an edge
    static constexpr std::int32_t COYOTE_JUMP_FRAMES = 10;  // the last jump must be older
    static constexpr std::int32_t WALL_JUMP_FRAMES = 11;
    static constexpr std::int32_t AIR_JUMP_FRAMES = 5;
    static constexpr std::int32_t ENTRY_DISABLE_STEPS = 15;
    static constexpr std::int32_t PUFF_END = 15;  // landingPuffTimer value that hides the puff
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
    static constexpr float TOP_ROW_Y = -0.04f;   // above this the start cell is in the top row
    static constexpr float TOP_ROW_DROP = 0.6f;  // how far below the view's top it appears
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
    bool invincible = false;
    bool jumpLoop = true, fallLoop = true;
    DIRECTIONS lastSwipe = NONE;
    CHARACTERS character;

    Character();

    void onCreate() override;
    void fixedUpdate() override;
    void update() override;
    void onCollisionEnter(const engine::Contact& contact) override;
    void onTriggerEnter(const engine::Contact& contact) override;

    void jump(bool switchDir, float forceV);
    // The jump request of the up arrow and of an upward swipe. True when an
    // ordinary jump (ground, edge grace or dash) answered it.
    bool requestJump();
    void Flip();
    void switchDirection(std::int32_t dir) override;
    void blockCeiling() override;
    void animationControl();
    // For now: stops the character where it is and logs.
    void die();
    bool isDead() const override { return deadTimer > 0; }
    void dash();
    void activateMagnetField();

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
    void run();
    void wallJump();
    void dashStep();
    void deathStep();
    void updateCellPosition();
    void readKeys();
    void readSwipe();
    void steer(bool left);
    void startTeleport();
    void showFrame(const engine::FrameList& list, std::int32_t index);
    engine::Vec2 velocity() const;
    void setVelocity(engine::Vec2 v);

    bool started_ = false;
    engine::Ref<engine::Rigidbody> body_;
};

}  // namespace quorvex
