/*
 * Shows a star's steady frame until a random draw starts a burst, then steps through the flicker
 * frames, with flickerTimer serving as both state and frame counter.
 */
#include "objects/NeonStar.hpp"

#include "engine/Random.hpp"
#include "rooms/TemplateDef.hpp"

namespace quorvex {

namespace {
constexpr TemplateDef STAR = {.name = NeonStar::TEMPLATE, .frameList = "neon_star.animSprites"};
}  // namespace

NeonStar::NeonStar(const TemplateArt& art)
    : animSprites(art.frames), spriteRenderer(art.spriteRenderer) {}

void NeonStar::registerTemplate() { registerComponentTemplate<NeonStar>(STAR); }

void NeonStar::update() {
    if (flickerTimer == 0 && betweenFlickerTimer > STEADY_FRAMES &&
        static_cast<std::int32_t>(engine::Random::range(0.0f, BURST_DRAW_MAX)) == 0) {
        flickerTimer = 1;
        nFlickers = static_cast<std::int32_t>(engine::Random::range(FLICKERS_MIN, FLICKERS_MAX));
    }
    ++betweenFlickerTimer;
    if (flickerTimer == 0) {
        spriteRenderer->showFrame(animSprites, LIT_FRAME);
        return;
    }
    betweenFlickerTimer = 0;
    spriteRenderer->showFrame(animSprites, flickerTimer - 1);
    // Timers 1 to 6 show frames 0 to 5, and the step to 7 ends one flicker. With nFlickers at 2,
    // the first end restarts at 1 and the second goes to 0, steady again.
    if (++flickerTimer == FLICKER_END) {
        --nFlickers;
        flickerTimer = nFlickers != 0 ? 1 : 0;
    }
}

}  // namespace quorvex
