#pragma once
#include <cstdint>
#include <string_view>

#include "engine/GameObject.hpp"
#include "engine/Resources.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/World.hpp"
#include "objects/EntityOnPath.hpp"

namespace quorvex {

struct TemplateArt;

// A laser emitter set in a wall, its beam pointing the way the cell is
// turned; with a path it travels along it, the fast kind quicker.
class WallLaser : public EntityOnPath {
public:
    static constexpr std::string_view TEMPLATE = "wall_laser";
    static constexpr std::int32_t FAST_VARIANT = 2;  // cells named "wall_laser_fast"
    static constexpr float FAST_SPEED = 0.016f;      // units per step
    static constexpr float SLOW_SPEED = 0.009f;

    engine::Ref<engine::GameObject> laser;  // the beam child
    engine::FrameList sprites;              // 2 frames, each shown for two steps
    engine::Ref<engine::SpriteRenderer> sr;

    explicit WallLaser(const TemplateArt& art);
    static void registerTemplate();

    // The cell's rotation as the layout has it goes to the beam.
    void setup(std::int32_t r, bool roomFlipped, std::int32_t variant);
    void setupWallLaser(std::int32_t rotation, bool roomFlipped, std::int32_t variant) override {
        setup(rotation, roomFlipped, variant);
    }

    void onCreate() override;
    // Replaces the base step: without a path the emitter stays where it is.
    void fixedUpdate() override;
};

}  // namespace quorvex
