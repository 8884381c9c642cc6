/*
 * Releases spike balls into the current room at a fixed interval and plays the lid that opens and
 * shuts for each. fixedUpdate drives it: nothing runs unless the parent is the current room, then
 * it counts towards the next ball and ends by drawing one lid step. generate puts the ball at the
 * `gen` child and calls open, which only sets the timers that animateLid draws from. open and
 * close each clear the other's timer, so the lid never runs both ways at once.
 */
#include "objects/SpikeBallGenerator.hpp"

#include "engine/Templates.hpp"
#include "game/GameController.hpp"
#include "objects/SpikeBall.hpp"
#include "rooms/CentredOnCell.hpp"
#include "rooms/Labels.hpp"
#include "rooms/TemplateDef.hpp"
#include "rooms/WorldUnits.hpp"

namespace quorvex {

namespace {

using WorldUnits::TILE_SIZE;

// One cell: the walls of the layout beside it make the shaft, so the mouth
// itself only catches balls across its opening (the bottom quarter of the
// cell as drawn, the top once turned over).
constexpr PartDef CLOSE_TUNNEL = {"close_tunnel",
                                  {},
                                  box({TILE_SIZE - WorldUnits::pixels(2), TILE_SIZE / 4},
                                      {TILE_SIZE / 2, -TILE_SIZE * 7 / 8}, true),
                                  Labels::CLOSE_TUNNEL,
                                  Layers::HAZARDS};

constexpr TemplateDef MOUTH = {.name = SpikeBallGenerator::TEMPLATE,
                               .frameList = "spikeball_tunnel_mouth.sprites",
                               .layer = Layers::WALLS,
                               .part = &CLOSE_TUNNEL};

// A new ball starts in the middle of the mouth.
constexpr engine::Vec3 GEN_AT{TILE_SIZE / 2, -TILE_SIZE / 2, 0};

}  // namespace

SpikeBallGenerator::SpikeBallGenerator(const TemplateArt& art)
    : sr(art.spriteRenderer), sprites(art.frames) {}

void SpikeBallGenerator::registerTemplate() {
    quorvex::registerTemplate(MOUTH, [](engine::GameObject& o) {
        engine::GameObject& point = engine::World::instance().create("gen", &o);
        point.setLocalPosition(GEN_AT);
        o.add<SpikeBallGenerator>(artOf(o, MOUTH)).gen = &point;
    });
}

void SpikeBallGenerator::fixedUpdate() {
    GameController* gc = GameController::instance.get();
    if (!parent) parent = gameObject().parent();
    if (!gc || !parent || parent.get() != gc->currentRoom.get()) return;
    // After a room change the first 15 active steps hold back generationTimer and the lid too.
    // That timer starts at 135, so the first ball then comes in active step 55 instead of 40.
    if (++activeTimer <= HOLD_STEPS && gc->nRoomsSinceRestarted > 0) return;
    if (rotation == RELEASING && ++generationTimer == frequency) {
        generationTimer = 0;
        generate();
    }
    animateLid();
}

void SpikeBallGenerator::animateLid() {
    if (!sr) return;
    if (openTimer >= 1) {
        // openTimer 1 to 7 shows frames 0 to 6, and frame 6 then holds through 21; reaching 22
        // hands over to closeTimer.
        sr->showFrame(sprites, openTimer < OPENING_END ? openTimer - 1 : OPEN_FRAME);
        if (++openTimer == OPEN_END && closeTimer == 0) {
            openTimer = 0;
            closeTimer = 1;
        }
    } else if (closeTimer >= 1) {
        sr->showFrame(sprites, CLOSED - closeTimer);
        // closeTimer 1 to 7 shows frames 6 down to 0 and stays at 7, so close does nothing to a
        // shut lid until open has cleared it.
        if (closeTimer < CLOSED) ++closeTimer;
    }
}

void SpikeBallGenerator::open() {
    if (openTimer != 0) return;
    openTimer = 1;
    closeTimer = 0;
}

void SpikeBallGenerator::close() {
    if (closeTimer != 0) return;
    openTimer = 0;
    closeTimer = 1;
}

void SpikeBallGenerator::generate() {
    GameController* gc = GameController::instance.get();
    engine::GameObject* room = gc ? gc->currentRoom.get() : nullptr;
    if (!room || !gen) return;
    const engine::Vec3 at = gen->position();
    engine::GameObject* ball = engine::Templates::instantiate(SpikeBall::TEMPLATE);
    // Without a ball the lid stays shut, and the next try comes a full interval later because
    // fixedUpdate has already reset the timer.
    if (!ball) return;
    const engine::Vec3 world{at.x, at.y, BALL_DEPTH};
    ball->setParent(room);
    ball->setPosition(world);
    if (auto* centring = ball->get<CentredOnCell>()) centring->stayPut();
    if (SpikeBall* b = ball->get<SpikeBall>()) b->fromGenerator = true;
    open();
}

}  // namespace quorvex
