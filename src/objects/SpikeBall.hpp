#pragma once
#include <cstdint>
#include <string_view>

#include "engine/Component.hpp"
#include "engine/GameObject.hpp"
#include "engine/Resources.hpp"
#include "engine/Rigidbody.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/World.hpp"
#include "rooms/WorldUnits.hpp"

namespace quorvex {

class RoomData;
class Room;
class WarpEntrance;
class SpikeBallGenerator;
struct TemplateArt;

// A ball of spikes that rolls along floors at a fixed speed, turns back at
// walls, drops off ledges and kills the character on contact ("deadly").
// Placed in a layout or released by a tunnel mouth; an upturned mouth
// swallows it and a warp pipe passes it to its partner.
class SpikeBall : public engine::Component {
public:
    static constexpr std::string_view TEMPLATE = "spike_ball";
    static constexpr float SPEED = 1.0f;  // units per second, rolling
    static constexpr float GRAVITY_SCALE = 0.7f;
    // Falling faster than this (units per second) the ball keeps only
    // FALL_DAMPING of its horizontal speed per step, and never falls faster
    // than MAX_FALL_SPEED.
    static constexpr float FAST_FALL = -1.5f;
    static constexpr float FALL_DAMPING = 0.98f;
    static constexpr float MAX_FALL_SPEED = -3.4f;
    // Units per second: the most a swallowed ball falls at inside its mouth.
    static constexpr float SWALLOWED_FALL_SPEED = -1.6f;
    static constexpr float PROBE_RADIUS = 0.01f;  // units
    // A layout ball in any room but a run's first waits while `timer` is below this.
    static constexpr std::int32_t HOLD_STEPS = 16;
    // A generated ball does not turn while `timer` is below this, so the
    // walls of its tunnel cannot send it back in.
    static constexpr std::int32_t NO_TURN_STEPS = 30;
    static constexpr std::int32_t WARP_COOL_DOWN_END = 20;  // warpTimer value that ends it
    static constexpr std::int32_t DESTROY_AT = 15;          // destroyTimer value that removes it
    static constexpr float LANDING_SHAKE = 2.6f;            // pixels
    static constexpr float LANDING_VOLUME = 0.2f;
    // A layout ball settles from its cell one cell right (left when mirrored)
    // and this far (units) more than one cell down.
    static constexpr float PLACED_SINK = 0.032f;

    engine::FrameList sprites;  // 6 rolling frames
    engine::Ref<engine::SpriteRenderer> sr;
    engine::Ref<engine::GameObject> colRight1, colRight2;  // wall probes at its front
    engine::Ref<engine::GameObject> ground;                // floor probe under it
    std::uint32_t groundCollisionMask = 0;
    engine::Ref<engine::GameObject> spark;  // shown while it scrapes the floor
    engine::FrameList sparkSprites;         // 32 frames
    engine::Ref<engine::SpriteRenderer> sparkSr;
    engine::Ref<engine::Rigidbody> body;
    bool goingLeft = false;
    // Landed since it appeared or left a pipe sideways; until then it does not roll.
    bool hasTouchedGround = false;
    std::int32_t timer = 0;         // steps spent in the current room
    std::int32_t destroyTimer = 0;  // 0, or steps since a mouth swallowed it, from 1
    std::int32_t warpTimer = 0;     // 0, or 1 to 19 after a warp: no new warp meanwhile
    bool fromGenerator = false;
    engine::Ref<engine::GameObject> parent;  // its room
    RoomData* roomData = nullptr;
    engine::Ref<Room> roomScript;
    bool groundCollideLast = true;

    explicit SpikeBall(const TemplateArt& art);
    static void registerTemplate();

    void fixedUpdate() override;
    void update() override;
    void onTriggerEnter(const engine::Contact& contact) override;

    // Reverses the rolling direction, except in a generated ball's first 29 steps.
    void switchDirection();
    // Passes the ball through `pipe` unless it left one a moment ago.
    void warp(WarpEntrance& pipe);

private:
    void start();
    bool touches(const engine::Ref<engine::GameObject>& probe) const;
    void roll();
    void swallow(SpikeBallGenerator* mouth);
    bool started_ = false;
};

}  // namespace quorvex
