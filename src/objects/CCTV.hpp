#pragma once
#include <cstdint>
#include <string_view>

#include "engine/Component.hpp"
#include "engine/Resources.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/Vec.hpp"
#include "engine/World.hpp"
#include "rooms/TileSetup.hpp"

namespace quorvex {

struct TemplateArt;

// A security camera under the ceiling that turns, a frame per rendered
// frame, to look at the character while it is in the 120-degree cone below
// it, and holds its view while the character is outside the cone.
class CCTV : public engine::Component, public TileSetup {
public:
    static constexpr std::string_view TEMPLATE = "camera";
    // The cone, in degrees below the horizontal to the right, and the frames
    // across it: one every 10 degrees.
    static constexpr double CONE_START = 30, CONE_END = 150;
    static constexpr double FRAMES_PER_DEGREE = 0.1;
    static constexpr std::int32_t LAST_FRAME = 12;
    static constexpr std::int32_t OUTSIDE = -1;  // targetFrame of a point outside the cone

    engine::FrameList animSprites;  // 13: the view angle in 10-degree steps
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    bool flipped = false;  // drawn mirrored: its frames count from the other side
    std::int32_t frame = 0;

    explicit CCTV(const TemplateArt& art);
    static void registerTemplate();

    void setup(bool f) { flipped = f; }
    void setupCamera(bool mirrored) override { setup(mirrored); }
    void update() override;

    // The frame that looks at `target` from `eye` (world positions), or
    // OUTSIDE when `target` is not in the cone.
    static std::int32_t targetFrame(engine::Vec2 eye, engine::Vec2 target, bool flipped);
};

}  // namespace quorvex
