#pragma once
#include <cstdint>
#include <string_view>

#include "engine/Component.hpp"
#include "engine/GameObject.hpp"
#include "engine/Resources.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/World.hpp"
#include "rooms/TileSetup.hpp"

namespace quorvex {

struct TemplateArt;

// A tunnel mouth. Turned as the layout has it (rotation 0) it releases a
// spike ball every 175 steps while its room is current; upside down (180)
// it swallows the balls that fall into it (SpikeBall does that on touching
// its "close_tunnel" trigger). Either way its lid opens and closes for
// each ball.
class SpikeBallGenerator : public engine::Component, public TileSetup {
public:
    static constexpr std::string_view TEMPLATE = "spikeball_tunnel_mouth";
    static constexpr std::int32_t RELEASING = 0;  // rotation
    static constexpr std::int32_t SWALLOWING = 180;
    static constexpr std::int32_t FREQUENCY = 175;  // steps between balls
    // The first ball comes in the 40th active step.
    static constexpr std::int32_t FIRST_GENERATION_TIMER = 135;
    // Steps a mouth waits after its room became current, except in a run's first room.
    static constexpr std::int32_t HOLD_STEPS = 15;
    static constexpr std::int32_t OPENING_END = 8;  // openTimer from which the lid shows open
    static constexpr std::int32_t OPEN_FRAME = 6;
    static constexpr std::int32_t OPEN_END = 22;  // openTimer that starts the closing
    static constexpr std::int32_t CLOSED = 7;     // closeTimer at rest: frame 0
    static constexpr float BALL_DEPTH = 1;        // world depth of a new ball

    engine::Ref<engine::SpriteRenderer> sr;
    engine::FrameList sprites;  // 7 frames: lid closed (0) to open (6)
    std::int32_t frequency = FREQUENCY;
    std::int32_t generationTimer = FIRST_GENERATION_TIMER;
    std::int32_t rotation = RELEASING;    // degrees, as the layout has it
    engine::Ref<engine::GameObject> gen;  // where new balls appear
    std::int32_t openTimer = 0;
    std::int32_t closeTimer = 0;
    std::int32_t activeTimer = 0;
    engine::Ref<engine::GameObject> parent;  // its room

    explicit SpikeBallGenerator(const TemplateArt& art);
    static void registerTemplate();

    void setRotation(std::int32_t r) { rotation = r; }
    void setupSpikeBallGenerator(std::int32_t r) override { setRotation(r); }
    void open();
    void close();
    void generate();

    void fixedUpdate() override;

private:
    void animateLid();
};

}  // namespace quorvex
