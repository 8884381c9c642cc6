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

// A laser whose beam turns about a pivot half a degree a step while its room
// is current: in full circles, or (variant 2) back and forth over a quarter
// turn, landing exactly on each end. In a room entered later than a run's
// first it holds its start angle for HOLD_STEPS steps first.
class RotatingLaser : public engine::Component, public TileSetup {
public:
    static constexpr std::string_view TEMPLATE = "rotating_laser";
    static constexpr std::int32_t LIMITED_VARIANT = 2;  // cells named "rotating_laser_90"
    static constexpr float START_ROTATION = 90;         // degrees
    static constexpr float TURN_PER_STEP = 0.5f;        // degrees
    static constexpr float SWEEP = 90;                  // degrees of a limited sweep
    static constexpr std::int32_t SWEEP_STEPS = 180;
    static constexpr std::int32_t HOLD_STEPS = 15;
    static constexpr float BEAM_AHEAD = 90;        // degrees the beam leads the angle by
    static constexpr float DEGREES_PER_FRAME = 8;  // of the pivot, within its quarter
    static constexpr std::int32_t LAST_FRAME = 11;

    engine::Ref<engine::GameObject> laser;  // the beam child
    engine::Ref<engine::GameObject> pin;    // the pivot child
    engine::FrameList sprites;              // 12 pivot frames
    engine::Ref<engine::SpriteRenderer> sr;
    float rotation = START_ROTATION;  // degrees, 0 to 360
    bool clockwise = true;
    bool limitedAngle = false;
    float rotationStart = 0, rotationLimit = 0;  // degrees: the ends of a limited sweep
    bool go = true;                              // the next end is rotationLimit
    std::int32_t limitTimer = 0;
    std::int32_t activeTimer = 0;  // steps in the current room

    explicit RotatingLaser(const TemplateArt& art);
    static void registerTemplate();

    // `flipped`: exactly one of the cell and the room is mirrored; the laser
    // then turns anticlockwise.
    void setup(std::int32_t r, bool flipped, std::int32_t variant);
    void setupRotatingLaser(std::int32_t r, bool flipped, std::int32_t variant) override {
        setup(r, flipped, variant);
    }
    // Turns the pivot to the quarter that holds `rotation`.
    void setPinAngle();
    // The pivot frame for `rotation`: 8 degrees a frame within its quarter.
    std::int32_t pinFrame() const;

    void onCreate() override;
    void fixedUpdate() override;

private:
    void turn();
};

}  // namespace quorvex
