#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/GameObject.hpp"
#include "engine/Resources.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/Vec.hpp"
#include "engine/World.hpp"
#include "objects/EntityOnPath.hpp"
#include "player/TouchTargets.hpp"
#include "rooms/Labels.hpp"
#include "rooms/TemplateDef.hpp"
#include "rooms/WorldUnits.hpp"

namespace quorvex {

// What the two creatures of the paths share, the walker (EnemyOnPath) and
// the hopper (HopperEnemy): they face the way they last moved, sound a siren
// when they come on screen, kill on contact (their colliders are "deadly")
// and burst into debris when a character with the jump kill lands on them.
//
// Their art faces left at scale +1: `facingRight` is true exactly while the
// last horizontal move was to the left.
class PathCreature : public EntityOnPath, public Stompable {
public:
    static constexpr std::size_t DEBRIS_PIECES = 10;
    // Steps of the burst: impactSprites[destroyedTimer - 1] until it wraps.
    static constexpr std::int32_t BURST_END = 15;
    static constexpr float BURST_SHAKE = 3.5f;  // pixels, both axes
    static constexpr float EXPLOSION_VOLUME = 0.9f;
    // From the creature's spot (units): the burst a little higher and behind.
    static constexpr engine::Vec3 IMPACT_OFFSET{0, WorldUnits::pixels(9), 2};
    // The siren: at controller steps whose remainder by the period is the
    // phase, during the creature's first steps on screen.
    static constexpr std::int32_t SIREN_PERIOD = 23, SIREN_PHASE = 10, SIREN_STEPS = 119;
    static constexpr float SIREN_VOLUME = 0.26f;
    // The deadly box: as wide as the body, from the feet line 8 pixels below
    // the pivot to 12 pixels above it. The character hears of a touch one
    // physics step after it began, and falls up to 3.8 pixels a step; with
    // its own feet 8 pixels below its pivot, a landing on this top is judged
    // from more than 12 pixels above (a stomp) even at full fall speed, and
    // by then its feet are about on the creature's back.
    static constexpr ShapeDef TRIGGER =
        box({WorldUnits::pixels(12), WorldUnits::pixels(20)}, {0, WorldUnits::pixels(2)}, true);

    // The record of a creature: deadly to touch, on the creatures' layer,
    // walked along its path.
    static constexpr TemplateDef record(std::string_view name, std::string_view frames) {
        return onPath({.name = name,
                       .frameList = frames,
                       .shapes = {TRIGGER},
                       .label = Labels::DEADLY,
                       .layer = Layers::ENEMIES});
    }

    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    bool facingRight = true;
    std::int32_t timer = 0;  // steps spent on screen
    engine::FrameList impactSprites;
    engine::FrameList debrisSprites;  // one piece per frame
    std::array<engine::Ref<engine::GameObject>, DEBRIS_PIECES> debris;
    std::array<engine::Vec2, DEBRIS_PIECES> debrisSpeed{};
    std::int32_t destroyedTimer = 0;  // 0 alive, 1 to 14 bursting
    engine::Ref<engine::GameObject> impact;

    // Turns it round: the facing flag and the horizontal scale.
    void Flip();
    // Bursts it where it stands: debris, the impact, a shake and a bang.
    void destroy() override;
    bool isBlowingUp() const override { return destroyedTimer > 0; }

    // Its creation step, once it stands on its cell's centre (CentredOnCell
    // moves it there on the first step or frame, before this runs).
    void update() override { startOnce(); }

protected:
    PathCreature(const TemplateArt& art, engine::FrameList impact, engine::FrameList debris);

    virtual void start() = 0;
    void startOnce();
    // One step of the burst; the creature neither moves nor shows any more.
    void burstStep();
    // Flips when the last move was the other way; true when it flipped.
    bool faceMove();
    // Counts a step on screen; `siren`: sound it during the first ones.
    void countStepOnScreen(bool siren);

private:
    bool started_ = false;
};

}  // namespace quorvex
