#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Component.hpp"
#include "engine/Resources.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/World.hpp"
#include "rooms/TileSetup.hpp"

namespace quorvex {

struct TemplateArt;

// The animation of a background prop, chosen by the name of its layout
// cell. Looping props go by the room clock (fixed steps); ping-pong props
// count rendered frames, forward then backward, each end frame held twice
// as long as the others.
class SimpleAnim : public engine::Component, public TileSetup {
public:
    static constexpr std::string_view TEMPLATE = "SimpleAnim";

    engine::FrameList lightSprites, compartmentSprites, dragonbotSprites, metroidSprites,
        treeSprites, light2Sprites, smallLight2Sprites, robotEyesSprites;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    std::string animName;
    std::int32_t frameRatio = 1;                // steps or rendered frames per animation frame
    std::int32_t totalFrames = 1;               // animation frames
    const engine::FrameList* frames = nullptr;  // one of the lists above; null: nothing to show
    bool forwardBackwardFrames = false;         // ping-pong
    bool forward = true;
    std::int32_t frame = 0;  // ping-pong counter, rendered frames

    explicit SimpleAnim(const TemplateArt& art);
    static void registerTemplate();

    // Picks the prop's animation; any other name shows nothing.
    void setup(std::string_view n);
    void setupAnimation(std::string_view tileName) override { setup(tileName); }
    void update() override;
};

}  // namespace quorvex
