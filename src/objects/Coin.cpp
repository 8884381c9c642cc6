/*
 * Takes a coin through its spin, its flight to a magnet and its sparkle once collected. Whichever
 * of update and fixedUpdate comes first runs start, which shifts the coin from where it stands and
 * so must run only once. collectTimer separates the phases: at 0 the coin spins and can be pulled,
 * and collect sets it to 1, after which fixedUpdate counts it up until the coin is deactivated.
 */
#include "objects/Coin.hpp"

#include <cmath>

#include "engine/Log.hpp"
#include "game/GameController.hpp"
#include "game/Persistent.hpp"
#include "player/Character.hpp"
#include "player/GameSound.hpp"
#include "rooms/Labels.hpp"
#include "rooms/TemplateDef.hpp"
#include "rooms/WorldUnits.hpp"
#include "services/Achievements.hpp"

namespace quorvex {

namespace {
// From its cell's corner to a little above the cell's centre.
constexpr float HALF_CELL = WorldUnits::TILE_SIZE / 2;
constexpr engine::Vec3 CELL_TO_SPOT{HALF_CELL, Coin::SPOT_LIFT - HALF_CELL, 0};
constexpr float CLOSEST = 0.00001f;  // units; nearer than this it does not move

constexpr TemplateDef COIN = {.name = Coin::TEMPLATE,
                              .frameList = "coin.animSprites",
                              .shapes = {circle(0.1f, {0, 0}, true)},
                              .label = Labels::COIN,
                              .layer = Layers::PICKUPS};

Character* characterOf(const GameController& gc) {
    return gc.character ? dynamic_cast<Character*>(gc.character.get()) : nullptr;
}
}  // namespace

Coin::Coin(const TemplateArt& art)
    : animSprites(art.frames),
      collectedSprites(engine::Resources::frameList("coin.collectedSprites")),
      spriteRenderer(art.spriteRenderer) {}

void Coin::registerTemplate() { registerComponentTemplate<Coin>(COIN); }

// The builder places the coin after its template ran; it settles on its spot
// before its first step or frame.
void Coin::start() {
    started_ = true;
    spriteRenderer->showFrame(animSprites, 0);
    engine::GameObject& o = gameObject();
    o.setLocalPosition(o.localPosition() + CELL_TO_SPOT);
}

void Coin::update() {
    if (!started_) start();
}

void Coin::fixedUpdate() {
    if (!started_) start();
    ++timer;
    if (collectTimer >= 1) {
        // The first step after collect has c = 1 and shows frame 0; the eighth has c = 8, shows
        // frame 7 and takes collectTimer to 9, which deactivates the coin.
        const std::int32_t c = collectTimer++;
        spriteRenderer->showFrame(collectedSprites, c - 1);
        if (collectTimer == SPARKLE_END) gameObject().setActive(false);
        if (collectTimer == DROP_AT) {
            engine::GameObject& o = gameObject();
            o.setLocalPosition(o.localPosition() - engine::Vec3{0, DROP, 0});
        }
    } else if (!animSprites.empty()) {
        // Each picture lasts two steps, so 29 frames loop in 58; the empty check above keeps the
        // remainder from dividing by zero.
        spriteRenderer->showFrame(animSprites, (timer / 2) % std::ssize(animSprites));
    }
    attract();
}

void Coin::attract() {
    GameController* gc = GameController::instance.get();
    Character* character = gc ? characterOf(*gc) : nullptr;
    if (!character || !character->hasPowerup(Character::COIN_MAGNET) || character->isDead()) return;
    if (gameObject().parent() != gc->currentRoom.get() || gc->changingRoomTimer != 0) return;
    if (collectTimer != 0) return;
    engine::GameObject& o = gameObject();
    const engine::Vec3 from = o.position();
    const engine::Vec3 to = character->gameObject().position();
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Also keeps a zero length out of the division below. For dx 0.3 and dy 0.4 the length is 0.5,
    // and at speed 0.01 the coin moves by 0.006 and 0.008.
    if (length >= CLOSEST) {
        o.setPosition({from.x + dx / length * speed, from.y + dy / length * speed, from.z});
    }
    // speed leaves START_SPEED at the end of the first pulled step and is not lowered again here,
    // so the sound is asked for once per coin.
    if (speed == START_SPEED) playGameSound(&Persistent::magnetAudioClip, 0.6f);
    character->activateMagnetField();
    speed = std::min(speed + SPEED_STEP, TOP_SPEED);
}

void Coin::collect() {
    // Another contact during the sparkle must not count the coin twice.
    if (collectTimer != 0) return;
    collectTimer = 1;
    SavedProgress::countOne(GameController::totalCoins);
    Persistent* run = Persistent::instance.get();
    if (run) ++run->totalCoinsCollectedInRun;
    GameController* gc = GameController::instance.get();
    if (gc) ++gc->coinsCollectedInLastRoom;
    playGameSound(&Persistent::coinAudioClip, 0.9f);
    // Has to follow the increment above, so that the run's last coin makes the two totals equal.
    if (run && run->score == ALL_COINS_SCORE &&
        run->totalCoinsInRun == run->totalCoinsCollectedInRun) {
        engine::Log::write("Achievement: SCORE_10_ALL_COINS");
        Achievements::report(Achievements::SCORE_10_ALL_COINS);
    }
    if (gc && gc->coinsCollectedInLastRoom >= ROOM_COIN_ACHIEVEMENT) {
        engine::Log::write("Achievement: COLLECT_5_COINS_IN_A_ROOM");
        Achievements::report(Achievements::COLLECT_5_COINS_IN_A_ROOM);
    }
}

}  // namespace quorvex
