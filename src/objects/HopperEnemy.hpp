#pragma once
#include <cstdint>
#include <string_view>

#include "engine/Resources.hpp"
#include "objects/PathCreature.hpp"

namespace quorvex {

struct TemplateArt;

// The hopper: follows its path in hops of two cells, pausing between them,
// and lands on a cell's centre.
class HopperEnemy : public PathCreature {
public:
    static constexpr std::string_view TEMPLATE = "hopper";
    static constexpr float HOP_SPEED = 0.012f;     // units per step, while in the air
    static constexpr std::int32_t PAUSE_END = 45;  // pauseTimer that starts a hop
    static constexpr std::int32_t HOP_END = 42;    // jumpTimer that lands it
    // jumpTimer of the last step that still rises; the height changes by
    // (HOP_PEAK - jumpTimer) / HOP_CURVE units a step on the way up and by
    // (jumpTimer - HOP_PEAK) / HOP_CURVE on the way down.
    static constexpr std::int32_t HOP_PEAK = 21;
    static constexpr float HOP_CURVE = 245;
    static constexpr std::int32_t HOP_FRAMES = 24;  // then the pose of frame 11 holds
    static constexpr std::int32_t FALL_FRAME = 11;
    static constexpr std::int32_t IDLE_FRAMES = 12;
    static constexpr float JUMP_VOLUME = 0.85f;

    engine::FrameList idleSprites;  // 12 frames
    engine::FrameList jumpSprites;  // 24 frames
    std::int32_t pauseTimer = 1;    // 1 to 44 while pausing, else 0
    std::int32_t jumpTimer = 0;     // 1 to 41 while in the air, else 0
    float refSpeed = HOP_SPEED;
    float yFloor = 0;  // local y of the ground it stands on
    float height = 0;  // units above yFloor

    explicit HopperEnemy(const TemplateArt& art);
    static void registerTemplate();

    void fixedUpdate() override;

private:
    void start() override;
    void pauseStep();
    void hopStep();
};

}  // namespace quorvex
