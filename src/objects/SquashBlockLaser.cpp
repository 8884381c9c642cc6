/*
 * Moves by Crusher's step and blinks its sprite from a step counter; the two templates differ only
 * in name, art and beam box.
 */
#include "objects/SquashBlockLaser.hpp"

#include <iterator>
#include <string_view>

#include "rooms/Labels.hpp"
#include "rooms/TemplateDef.hpp"
#include "rooms/WorldUnits.hpp"

namespace quorvex {

namespace {
using WorldUnits::TILE_SIZE;
constexpr float BEAM_WIDTH = 0.0625f;  // units: four art pixels across the cell

constexpr TemplateDef laser(std::string_view name, std::string_view sprites, engine::Vec2 size) {
    return onPath({.name = name,
                   .frameList = sprites,
                   .shapes = {box(size, {0, 0}, true)},
                   .label = Labels::DEADLY,
                   .layer = Layers::HAZARDS});
}

// Across the cell (1) and along it (2).
constexpr TemplateDef LASERS[] = {
    laser("squash_laser1", "squash_laser1.sprites", {TILE_SIZE, BEAM_WIDTH}),
    laser("squash_laser2", "squash_laser2.sprites", {BEAM_WIDTH, TILE_SIZE}),
};
}  // namespace

SquashBlockLaser::SquashBlockLaser(const TemplateArt& art)
    : sprites(art.frames), sr(art.spriteRenderer) {}

void SquashBlockLaser::registerTemplates() {
    for (const TemplateDef& def : LASERS) registerComponentTemplate<SquashBlockLaser>(def);
}

void SquashBlockLaser::fixedUpdate() {
    Crusher::fixedUpdate();
    if (sr && !sprites.empty()) {
        // Only the renderer is switched; the trigger box is left alone, so contact does not blink
        // with the picture.
        sr->setEnabled(timer % 2 == 1);
        // With 3 frames, timer 0 and 1 give frame 0, 2 and 3 frame 1, 4 and 5 frame 2, and 6
        // starts over. The empty check above also keeps this from dividing by zero.
        sr->showFrame(sprites, (timer / 2) % std::ssize(sprites));
    }
    ++timer;
}

}  // namespace quorvex
