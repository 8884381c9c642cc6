#include "objects/HopperEnemy.hpp"

#include <cmath>

#include "game/GameController.hpp"
#include "player/GameSound.hpp"
#include "rooms/Labels.hpp"
#include "rooms/TemplateDef.hpp"
#include "rooms/WorldUnits.hpp"

namespace quorvex {

namespace {
constexpr TemplateDef HOPPER = PathCreature::record(HopperEnemy::TEMPLATE, "hopper.idleSprites");

std::int32_t clock() {
    const GameController* gc = GameController::instance.get();
    return gc ? gc->timer : 0;
}
}  // namespace

HopperEnemy::HopperEnemy(const TemplateArt& art)
    : PathCreature(art, engine::Resources::frameList("hopper.impactSprites"),
                   engine::Resources::frameList("hopper.debrisSprites")),
      idleSprites(art.frames),
      jumpSprites(engine::Resources::frameList("hopper.jumpSprites")) {}

void HopperEnemy::registerTemplate() { registerComponentTemplate<HopperEnemy>(HOPPER); }

// Standing on its cell's centre; the path moves it only sideways, and only
// while it is in the air.
void HopperEnemy::start() {
    speed = 0;
    useVertical = false;
    yFloor = gameObject().localPosition().y;
}

void HopperEnemy::fixedUpdate() {
    startOnce();
    if (destroyedTimer >= 1) {
        burstStep();
        return;
    }
    const GameController* gc = GameController::instance.get();
    if (!gc || gameObject().parent() != gc->currentRoom.get()) return;
    EntityOnPath::fixedUpdate();
    faceMove();
    if (pauseTimer >= 1) {
        pauseStep();
    } else if (jumpTimer > 0) {
        hopStep();
    }
    countStepOnScreen(true);
}

void HopperEnemy::pauseStep() {
    if (++pauseTimer == PAUSE_END) {
        pauseTimer = 0;
        jumpTimer = 1;
        speed = refSpeed;
    }
    if (spriteRenderer) spriteRenderer->showFrame(idleSprites, (clock() / 2) % IDLE_FRAMES);
}

void HopperEnemy::hopStep() {
    if (jumpTimer == 1) playGameSound(&Persistent::enemyJumpAudioClip, JUMP_VOLUME);
    if (spriteRenderer)
        spriteRenderer->showFrame(jumpSprites,
                                  jumpTimer <= HOP_FRAMES ? jumpTimer - 1 : FALL_FRAME);
    if (jumpTimer <= HOP_PEAK) {
        height += static_cast<float>(HOP_PEAK - jumpTimer) / HOP_CURVE;
    } else {
        height -= static_cast<float>(jumpTimer - HOP_PEAK) / HOP_CURVE;
    }
    engine::GameObject& o = gameObject();
    engine::Vec3 p = o.localPosition();
    o.setLocalPosition({p.x, yFloor + height, p.z});
    if (++jumpTimer < HOP_END) return;
    // Landed: onto the centre of the cell nearest to where the path step
    // had it, a half going to the even neighbour (nearbyint in the default
    // rounding mode, which the game never changes).
    pauseTimer = 1;
    jumpTimer = 0;
    speed = 0;
    height = 0;
    const float column = std::nearbyint(xPos);
    o.setLocalPosition({(column - offsetX) * WorldUnits::TILE_SIZE, yFloor, p.z});
}

}  // namespace quorvex
