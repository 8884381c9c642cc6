#pragma once
#include <string_view>
#include <vector>

#include "engine/GameObject.hpp"
#include "engine/Resources.hpp"
#include "engine/Rigidbody.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/World.hpp"
#include "objects/EntityOnPath.hpp"
#include "player/TouchTargets.hpp"

namespace quorvex {

struct TemplateArt;

// A piece of a moving platform (a middle piece or one of the two ends). Its
// kinematic body travels where the path step puts it, pushing what is in its
// way; a thruster flame under it burns harder while it rises.
//
// What stands on it moves up and down with it: each step gives the bodies
// found on its top in the last one its own vertical speed for the step
// ahead. Gravity alone would let a rider drop away from a tile that starts
// down or turns from rising (a hop at every turn), and the contact that
// could correct it is gone by then.
class MovingTile : public EntityOnPath, public RideableTile {
public:
    static constexpr std::string_view FLAME_SPRITES = "moving_tile.flameSprites";
    // Units per second: a rider rising this much faster than the tile has
    // jumped or been thrown off it, and keeps its own speed.
    static constexpr float LEAVING_SPEED = 1.5f;
    static constexpr std::ptrdiff_t FLAME_FRAMES = 8;  // per kind of flame
    static constexpr std::ptrdiff_t RISING_FLAME = 8;  // first frame of the rising flame

    engine::Ref<engine::GameObject> flame;  // may be missing
    engine::FrameList flameSprites;         // 0-7 at rest or sideways, 8-15 rising
    engine::Ref<engine::SpriteRenderer> flameSpriteRenderer;

    explicit MovingTile(const TemplateArt& art);
    static void registerTemplates();

    void onCreate() override;
    void fixedUpdate() override;
    void onCollisionStay(const engine::Contact& contact) override;
    DIRECTION rideDirection() const override;

private:
    void carryRiders(float verticalSpeed);
    std::vector<engine::Ref<engine::Rigidbody>> riders_;  // on top after the last step
};

}  // namespace quorvex
