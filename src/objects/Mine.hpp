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

// A mine on the floor: blinks on the room clock until the character touches
// it, then explodes and is gone. It runs whether or not its room is the
// current one.
class Mine : public engine::Component, public TouchedHazard {
public:
    static constexpr std::string_view TEMPLATE = "mine";
    static constexpr std::int32_t BLINK_STEPS = 2;  // controller steps per idle frame
    static constexpr std::int32_t GONE_AT = 18;     // explodeTimer that removes the mine
    static constexpr float SOUND_VOLUME = 1.0f;

    engine::FrameList animSprites;       // 15 frames of idle blinking
    engine::FrameList explosionSprites;  // 17 frames, centred
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    std::int32_t roomFlipped = 1;   // -1 in a mirrored room
    std::int32_t explodeTimer = 0;  // 0, then 1 to 17 while exploding

    explicit Mine(const TemplateArt& art);
    static void registerTemplate();

    void fixedUpdate() override;
    void explode();
    void setOff() override { explode(); }

private:
    void start();
    bool started_ = false;
};

}  // namespace quorvex
