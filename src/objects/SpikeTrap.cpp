/*
 * Counts steps from the first touch and, at fixed counts, shows the spikes, plays their sound and
 * sets isOut. Nothing here resets the count, so a trap goes off once.
 */
#include "objects/SpikeTrap.hpp"

#include "game/Persistent.hpp"
#include "objects/FloorHazard.hpp"
#include "player/GameSound.hpp"
#include "rooms/Labels.hpp"
#include "rooms/TemplateDef.hpp"

namespace quorvex {

namespace {
constexpr TemplateDef TRAP = onFloor(
    {.name = SpikeTrap::TEMPLATE, .frameList = "trap_spikes.animSprites", .label = Labels::TRAP});
}  // namespace

SpikeTrap::SpikeTrap(const TemplateArt& art)
    : animSprites(art.frames), spriteRenderer(art.spriteRenderer) {}

void SpikeTrap::registerTemplate() { registerComponentTemplate<SpikeTrap>(TRAP); }

// Hidden in the floor until its spikes start to come out.
void SpikeTrap::onCreate() {
    spriteRenderer->showFrame(animSprites, 0);
    spriteRenderer->setEnabled(false);
}

void SpikeTrap::trigger() {
    // Later touches must not restart the count.
    if (triggerTimer == 0) triggerTimer = 1;
}

void SpikeTrap::fixedUpdate() {
    if (triggerTimer <= 0) return;
    const std::int32_t t = ++triggerTimer;
    // Counts 24, 26, 28, 30 and 32 show frames 0 to 4, so isOut turns true at 28 with frame 2 on
    // display.
    if (t >= SHOW_AT && t <= LAST_FRAME_AT && (t - SHOW_AT) % FRAME_STEPS == 0) {
        spriteRenderer->setEnabled(true);
        spriteRenderer->showFrame(animSprites, (t - SHOW_AT) / FRAME_STEPS);
    }
    if (t == OUT_AT) {
        isOut = true;
        playGameSound(&Persistent::spiketrapAudioClip, SOUND_VOLUME);
    }
}

}  // namespace quorvex
