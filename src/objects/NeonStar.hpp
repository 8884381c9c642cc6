#pragma once
#include <cstdint>
#include <string_view>

#include "engine/Component.hpp"
#include "engine/Resources.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/World.hpp"

namespace quorvex {

struct TemplateArt;

// A neon star on the wall: steadily lit, it flickers now and then in bursts
// of two to four flickers, never sooner than STEADY_FRAMES rendered frames
// after the last one (or after it was made).
class NeonStar : public engine::Component {
public:
    static constexpr std::string_view TEMPLATE = "neon_star";
    static constexpr std::int32_t STEADY_FRAMES = 70;
    // A burst starts when the whole part of a draw from [0, BURST_DRAW_MAX] is 0.
    static constexpr float BURST_DRAW_MAX = 50;
    // Flickers in a burst: the whole part of a draw from [MIN, MAX].
    static constexpr float FLICKERS_MIN = 2, FLICKERS_MAX = 5;
    static constexpr std::int32_t LIT_FRAME = 5;
    static constexpr std::int32_t FLICKER_END = 7;  // flickerTimer that ends one flicker

    engine::FrameList animSprites;  // 6: frames 0 to 5 one flicker, 5 steadily lit
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    std::int32_t flickerTimer = 0;         // 0 steady, 1 to 6 flickering
    std::int32_t betweenFlickerTimer = 1;  // rendered frames since the last flicker
    std::int32_t nFlickers = 0;            // left in the current burst

    explicit NeonStar(const TemplateArt& art);
    static void registerTemplate();

    void update() override;
};

}  // namespace quorvex
