#include "objects/WarpPipe.hpp"

#include "engine/Rigidbody.hpp"
#include "game/GameController.hpp"
#include "game/Persistent.hpp"
#include "objects/SpikeBall.hpp"
#include "player/Character.hpp"
#include "player/GameSound.hpp"
#include "rooms/Labels.hpp"
#include "rooms/Room.hpp"
#include "rooms/TemplateDef.hpp"
#include "rooms/WorldUnits.hpp"

namespace quorvex {

namespace {

using WorldUnits::TILE_SIZE;

constexpr float LAST_COLUMN = WorldUnits::ROOM_WIDTH_IN_TILES - 1;
// Cells a mirrored room moves the exit point by: the builder turns and
// shifts its pipes about their pivots, so the partner's mouth is found
// two cells (or rows) from the mirrored column.
constexpr float MIRROR_SHIFT = 2;
// The pipe is solid; touching its mouth face (the right edge at rotation 0) warps.
constexpr PartDef TELEPORTER = {
    "teleporter",
    {},
    box({WorldUnits::pixels(4), 0.1875f}, {TILE_SIZE, -TILE_SIZE / 2}, true),
    Labels::TELEPORTER,
    Layers::HAZARDS};

constexpr TemplateDef pipe(std::string_view name) {
    return {.name = name,
            .sprite = name,
            .shapes = {box({TILE_SIZE, TILE_SIZE}, {TILE_SIZE / 2, -TILE_SIZE / 2})},
            .layer = Layers::WALLS,
            .part = &TELEPORTER};
}
constexpr TemplateDef PIPES[] = {pipe(WarpPipe::TEMPLATES[0]), pipe(WarpPipe::TEMPLATES[1]),
                                 pipe(WarpPipe::TEMPLATES[2]), pipe(WarpPipe::TEMPLATES[3])};

// Where a traveller comes out of a partner at each rotation: `cells` from
// the partner cell's top-left corner (x right, y up), then `nudge` units.
// Out of the side of a pipe it stands still until it lands; out of the top
// or bottom it runs away from the pipe at once.
struct ExitRule {
    std::int32_t rotation;
    engine::Vec2 cells;
    engine::Vec2 nudge;
    bool sideways;
    bool runLeft;
};
constexpr ExitRule EXITS[] = {
    {0, {1.5f, 0}, {0, 0}, true, false},
    {180, {-0.5f, 0}, {0, 0}, true, false},
    {90, {0.5f, 0}, {-0.02f, 0.14f}, false, true},
    {-90, {0.5f, -1}, {0.02f, -0.1f}, false, false},
};

const ExitRule* exitRule(std::int32_t rotation) {
    for (const ExitRule& rule : EXITS) {
        if (rule.rotation == rotation) return &rule;
    }
    return nullptr;
}

}  // namespace

WarpPipe::WarpPipe(const TemplateArt&) {}

void WarpPipe::registerTemplates() {
    for (const TemplateDef& def : PIPES) registerComponentTemplate<WarpPipe>(def);
}

void WarpPipe::onCreate() {
    for (engine::GameObject* child : gameObject().children()) {
        if (child->name() == TELEPORTER.name) teleporter = child;
    }
}

// The trigger stays at the pipe's own mouth whatever the partner's turn:
// moved half a unit along the pipe it would float two cells away, in the
// open in most of the shipped layouts, an unseen warp in mid-air.
void WarpPipe::setup(std::int32_t r) {
    rotationExit = r;
    engine::GameObject* room = gameObject().parent();
    const Room* script = room ? room->get<Room>() : nullptr;
    if (script && script->flipped) {
        const float column = LAST_COLUMN - exit.x;
        if (rotationExit == 90) {
            rotationExit = -90;
            exit = {column, exit.y - MIRROR_SHIFT};
        } else if (rotationExit == -90) {
            rotationExit = 90;
            exit = {column, exit.y + MIRROR_SHIFT};
        } else {
            exit.x = column + (rotationExit == 180 ? MIRROR_SHIFT : 0) -
                     (rotationExit == 0 ? MIRROR_SHIFT : 0);
        }
    }
}

void WarpPipe::warp(engine::GameObject& obj) {
    const GameController* gc = GameController::instance.get();
    const engine::GameObject* room = gc ? gc->currentRoom.get() : nullptr;
    if (!room) return;
    Character* character = obj.get<Character>();
    SpikeBall* ball = obj.get<SpikeBall>();
    if (const ExitRule* rule = exitRule(rotationExit)) {
        engine::Rigidbody* body = obj.get<engine::Rigidbody>();
        engine::Vec2 v = body ? body->velocity() : engine::Vec2{};
        if (rule->sideways) {
            if (character) character->hasSwipedFirstTime = false;
            if (ball) ball->hasTouchedGround = false;
            v.x = 0;
        } else {
            if (character) {
                character->goingLeft = rule->runLeft;
                character->disableSwipeTimer = SIDEWAYS_SWIPE_PAUSE;
            }
            v.y = 0;
        }
        const engine::Vec3 r = room->position();
        obj.setPosition({r.x + TILE_SIZE * (exit.x + rule->cells.x) + rule->nudge.x,
                         r.y + TILE_SIZE * (rule->cells.y - exit.y) + rule->nudge.y,
                         r.z + obj.localPosition().z});
        if (body) body->setVelocity(v);
    }
    if (character) character->warpTimer = 1;
    if (ball) ball->warpTimer = 1;
    playGameSound(&Persistent::warpAudioClip, WARP_VOLUME);
}

}  // namespace quorvex
