/*
 * Adds eyes, a shake and a sound to the movement of Crusher. reachedPoint handles the slam and
 * sets eyeTimer to 1; fixedUpdate then shows one eye frame per step until the timer is back at 0.
 */
#include "objects/SquashBlock.hpp"

#include <string_view>

#include "game/GameController.hpp"
#include "game/Persistent.hpp"
#include "player/GameSound.hpp"
#include "rooms/Labels.hpp"
#include "rooms/TemplateDef.hpp"
#include "rooms/WorldUnits.hpp"

namespace quorvex {

namespace {
using WorldUnits::TILE_SIZE;

constexpr TemplateDef piece(std::string_view name, std::string_view eyes) {
    return onPath({.name = name,
                   .frameList = eyes,
                   .shapes = {box({TILE_SIZE, TILE_SIZE}, {0, 0})},
                   .label = Labels::DEADLY,
                   .layer = Layers::WALLS});
}

// Four pieces make a two-by-two block (1 top-left, 2 top-right, 3 and 4
// below them), the fifth is a block of its own.
constexpr TemplateDef PIECES[] = {
    piece("squash_block1", "squash_block1.eyeSprites"),
    piece("squash_block2", "squash_block2.eyeSprites"),
    piece("squash_block3", "squash_block3.eyeSprites"),
    piece("squash_block4", "squash_block4.eyeSprites"),
    piece("squash_block5", "squash_block5.eyeSprites"),
};
}  // namespace

SquashBlock::SquashBlock(const TemplateArt& art) : sr(art.spriteRenderer), eyeSprites(art.frames) {}

void SquashBlock::registerTemplates() {
    for (const TemplateDef& def : PIECES) registerComponentTemplate<SquashBlock>(def);
}

void SquashBlock::fixedUpdate() {
    Crusher::fixedUpdate();
    if (eyeTimer < 1) return;
    if (sr) sr->showFrame(eyeSprites, eyeTimer);
    // Frames 1 to 10 take one step each; at 0 the check above skips the drawing.
    eyeTimer = eyeTimer == LAST_EYE_FRAME ? 0 : eyeTimer + 1;
}

void SquashBlock::reachedPoint() {
    Crusher::reachedPoint();
    if (GameController* gc = GameController::instance.get()) {
        // A left or right slam passes 2.6 and 0 to the shake, any other direction 0 and 2.6.
        const bool sideways = direction == LEFT || direction == RIGHT;
        gc->screenShake(sideways ? SHAKE : 0, sideways ? 0 : SHAKE);
    }
    playGameSound(&Persistent::enemyExplosionAudioClip, SLAM_VOLUME);
    // A block without eye frames keeps the timer at 0, so showFrame is not called with an empty
    // list. A slam during the animation does not restart it.
    if (!eyeSprites.empty() && eyeTimer == 0) eyeTimer = 1;
}

}  // namespace quorvex
