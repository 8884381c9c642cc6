#include "objects/SquashBlock.hpp"

#include <string_view>

#include "game/GameController.hpp"
#include "game/Persistent.hpp"
#include "objects/CrusherSpeed.hpp"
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

SquashBlock::SquashBlock(const TemplateArt& art)
    : EntityOnPath(true), sr(art.spriteRenderer), eyeSprites(art.frames) {
    speed = CrusherSpeed::START;
}

void SquashBlock::registerTemplates() {
    for (const TemplateDef& def : PIECES) registerComponentTemplate<SquashBlock>(def);
}

// Picks up speed even while its room is not current or it holds, so a block
// starts its first leg at full speed.
void SquashBlock::fixedUpdate() {
    speed = CrusherSpeed::accelerated(speed);
    EntityOnPath::fixedUpdate();
    if (eyeTimer < 1) return;
    if (sr) sr->showFrame(eyeSprites, eyeTimer);
    eyeTimer = eyeTimer == LAST_EYE_FRAME ? 0 : eyeTimer + 1;
}

void SquashBlock::reachedPoint() {
    speed = 0;
    if (GameController* gc = GameController::instance.get()) {
        const bool sideways = direction == LEFT || direction == RIGHT;
        gc->screenShake(sideways ? SHAKE : 0, sideways ? 0 : SHAKE);
    }
    playGameSound(&Persistent::enemyExplosionAudioClip, SLAM_VOLUME);
    if (!eyeSprites.empty() && eyeTimer == 0) eyeTimer = 1;
}

}  // namespace quorvex
