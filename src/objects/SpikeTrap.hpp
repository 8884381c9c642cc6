#pragma once
#include <cstdint>
#include <string_view>

#include "engine/Component.hpp"
#include "engine/Resources.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/World.hpp"
#include "player/TouchTargets.hpp"

namespace quorvex {

struct TemplateArt;

// Spikes hidden in the floor: harmless until the character first touches
// them, then they come out and kill from then on. Its count runs whether or
// not its room is the current one.
class SpikeTrap : public engine::Component, public TriggeredTrap {
public:
    static constexpr std::string_view TEMPLATE = "trap_spikes";
    // triggerTimer values: the display shows from SHOW_AT, a frame every
    // FRAME_STEPS up to the last at LAST_FRAME_AT; the spikes are out from
    // OUT_AT on.
    static constexpr std::int32_t SHOW_AT = 24;
    static constexpr std::int32_t FRAME_STEPS = 2;
    static constexpr std::int32_t LAST_FRAME_AT = 32;
    static constexpr std::int32_t OUT_AT = 28;
    static constexpr float SOUND_VOLUME = 0.65f;

    engine::FrameList animSprites;  // 5 frames of the spikes coming out
    bool isOut = false;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    std::int32_t triggerTimer = 0;  // 0 until touched, then counting up every step

    explicit SpikeTrap(const TemplateArt& art);
    static void registerTemplate();

    void onCreate() override;
    void fixedUpdate() override;
    void trigger() override;
    bool getOut() const override { return isOut; }
};

}  // namespace quorvex
