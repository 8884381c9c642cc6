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

    // The constants that more than one file reads, the level checker's
    // runner model included; the rest live in the file that reads them.
    // Units per second.
    static constexpr float RUN_SPEED = 1.1f;
    static constexpr float JUMP_FORCE = 4.05f;
    static constexpr float MAX_FALL_SPEED = -3.4f;
    static constexpr float AIR_ACCELERATION = 0.09f;  // of full speed, per step
    static constexpr std::int32_t COYOTE_STEPS = 5;   // steps after leaving an edge that still jump
    // Against a wall: the speed factor kept per step, and the steps of
    // pushing on the ground before turning back. Airborne, the counter waits
    // at WALL_TIMER_IN_AIR, so a landing against a wall turns on the fourth
    // grounded step.
    static constexpr float WALL_DAMPING = 0.6f;
    static constexpr std::int32_t WALL_TURN_STEPS = 8;
    static constexpr std::int32_t WALL_TIMER_IN_AIR = 5;
    static constexpr std::size_t DEBRIS_SLOTS = 10;  // the knight's armour pieces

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
    // Enters a pipe unless one was entered a moment ago (the pipes' cool-down).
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
