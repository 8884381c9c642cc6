/*
 * Runs a hanging hazard through rest, warning, fall and shattering, driven by two step counters.
 * scanBelow() starts fallTimer when the character stands in the open column below; warnOrFall()
 * advances it and keeps xPos and yPos on the tip's cell. Once falling, a wall in that cell starts
 * breakTimer, as a touch does at any time through setOff(). From then on shatter() takes the place
 * of the fall and ends by deactivating the object.
 */
#include "objects/Icicle.hpp"

#include <iterator>

#include "game/GameController.hpp"
#include "game/Persistent.hpp"
#include "objects/OwnAxes.hpp"
#include "player/Character.hpp"
#include "player/GameSound.hpp"
#include "rooms/Labels.hpp"
#include "rooms/Room.hpp"
#include "rooms/RoomData.hpp"
#include "rooms/TemplateDef.hpp"

namespace quorvex {

namespace {
using WorldUnits::PIXELS_PER_UNIT;
using WorldUnits::TILE_SIZE;
constexpr float TILE_PIXELS = WorldUnits::TILE_SIZE_IN_PIXELS;
constexpr std::int32_t LAST_COLUMN = WorldUnits::ROOM_WIDTH_IN_TILES - 1;

// The ice itself, down from the cell's top; it kills until it is harmless.
constexpr TemplateDef ICICLE = {
    .name = Icicle::TEMPLATE,
    .frameList = "icicle.animWarningSprites",
    .shapes = {box({TILE_SIZE / 2, 0.375f}, {TILE_SIZE / 2, -0.21875f}, true)},
    .label = Labels::DEADLY,
    .layer = Layers::HAZARDS,
    .body = TemplateDef::Body::KINEMATIC};

// Null too when the controller's character is not a Character, so a caller has to be ready to ask
// again later.
Character* characterOf(const GameController* gc) {
    return gc && gc->character ? dynamic_cast<Character*>(gc->character.get()) : nullptr;
}

// Row of the layout that holds a height `pixelsIntoRoom` (negative: down
// from the room's top).
std::int32_t rowAt(float pixelsIntoRoom) {
    // The cast cuts toward zero: 2.4 tiles down is -2.4, cut to -2, which gives row 2.
    return -static_cast<std::int32_t>(pixelsIntoRoom / TILE_PIXELS);
}
}  // namespace

Icicle::Icicle(const TemplateArt& art)
    : animTileSprites(engine::Resources::frameList("icicle.animTileSprites")),
      animSprites(engine::Resources::frameList("icicle.animSprites")),
      animWarningSprites(art.frames),
      animBreakSprites(engine::Resources::frameList("icicle.animBreakSprites")),
      spriteRenderer(art.spriteRenderer) {}

void Icicle::registerTemplate() { registerComponentTemplate<Icicle>(ICICLE); }

// Once the builder has put it on its cell and built the row it hangs from.
void Icicle::start() {
    started_ = true;
    engine::GameObject& o = gameObject();
    collider.reset(o.get<engine::BoxCollider>());
    room.reset(o.parent());
    roomScript.reset(room ? room->get<Room>() : nullptr);
    roomData = roomScript ? roomScript->roomData : nullptr;
    character.reset(characterOf(GameController::instance.get()));
    // Has to come before columnAt(), which reads roomFlipped.
    if (roomScript && roomScript->flipped) roomFlipped = -1;
    const engine::Vec3 p = o.localPosition();
    xPos = columnAt(p.x);
    yPos = rowAt(p.y * PIXELS_PER_UNIT);
    const Tile* above = roomData ? roomData->aGrid.at(xPos, yPos) : nullptr;
    tileAbove.reset(above ? above->go.get() : nullptr);
    tileAboveRenderer.reset(tileAbove ? tileAbove->get<engine::SpriteRenderer>() : nullptr);
    moveAlongOwnAxes(o, {0, -HANG});
}

// The added half tile points into the cell from its pivot. A pivot 3 tiles in gives 3.5, so column
// 3; in a mirrored room one 4 tiles in also gives 3.5, and that 3 is then counted from the
// right-hand end, since the layout itself is not mirrored.
std::int32_t Icicle::columnAt(float localX) const {
    const auto column = static_cast<std::int32_t>(
        (localX * PIXELS_PER_UNIT + TILE_PIXELS / 2 * roomFlipped) / TILE_PIXELS);
    return roomFlipped < 0 ? LAST_COLUMN - column : column;
}

bool Icicle::blocks(std::int32_t column, std::int32_t row) const {
    const Tile* t = roomData ? roomData->tGrid.at(column, row) : nullptr;
    // Without a Room component, blocksIn() is given false.
    return t && t->blocksIn(roomScript && roomScript->hard);
}

void Icicle::fall() {
    // scanBelow() calls this on every step the character stays below, so a count already running
    // must not restart or sound again.
    if (fallTimer != 0) return;
    fallTimer = 1;
    playGameSound(&Persistent::icicleTriggerAudioClip, TRIGGER_VOLUME);
}

void Icicle::destroyOnImpact() {
    if (breakTimer != 0) return;
    breakTimer = 1;
    if (GameController* gc = GameController::instance.get())
        gc->screenShake(SHAKE_X_PIXELS, SHAKE_Y_PIXELS);
    playGameSound(&Persistent::icicleHitAudioClip, HIT_VOLUME);
}

void Icicle::fixedUpdate() {
    // Runs on the first step even if the room is not current or the character does not exist yet.
    if (!started_) start();
    const GameController* gc = GameController::instance.get();
    if (!character) {
        character.reset(characterOf(gc));
        return;
    }
    if (!gc || gameObject().parent() != gc->currentRoom.get()) return;
    // Shattering is tested first, so an icicle touched in mid-fall stops moving.
    if (breakTimer >= 1) {
        shatter();
    } else if (fallTimer > 0) {
        warnOrFall();
    }
    // fallTimer has already been raised, so this test first passes at the end of the last warning
    // step, with 41. An icicle whose tip is in a wall's cell by then shatters without falling.
    if (fallTimer > warningTime && blocks(xPos, yPos)) destroyOnImpact();
    scanBelow();
}

void Icicle::shatter() {
    engine::GameObject& o = gameObject();
    spriteRenderer->showFrame(animBreakSprites, breakTimer - 1);
    // Done once, on the first shattering step, because these frames are centred on the cell while
    // the earlier ones are drawn from the pivot.
    if (breakTimer == 1) moveAlongOwnAxes(o, pivotToCellCentre(roomFlipped));
    if (breakTimer == HARMLESS_AT && collider) collider->setEnabled(false);
    // breakTimer 18 shows frame 17, the last one, and switches the object off in the same step.
    if (breakTimer == BREAK_END) o.setActive(false);
    ++breakTimer;
}

void Icicle::warnOrFall() {
    engine::GameObject& o = gameObject();
    if (fallTimer <= warningTime) {
        spriteRenderer->showFrame(animWarningSprites, fallTimer);
        if (tileAboveRenderer) tileAboveRenderer->showFrame(animTileSprites, fallTimer);
        // Plays on step 40, one step before the first movement.
        if (fallTimer == warningTime) playGameSound(&Persistent::icicleAudioClip, FALL_VOLUME);
    } else {
        moveAlongOwnAxes(o, {0, -FALL_SPEED});
        // Step 41 shows frame 0, and with 12 frames step 53 shows it again; an empty list would
        // make the remainder divide by zero.
        if (!animSprites.empty())
            spriteRenderer->showFrame(animSprites,
                                      (fallTimer - FALLING_FRAME) % std::ssize(animSprites));
        if (tileAboveRenderer) tileAboveRenderer->showFrame(animTileSprites, FALLING_FRAME);
    }
    ++fallTimer;
    const engine::Vec3 p = o.localPosition();
    xPos = columnAt(p.x);
    // Measured from the tip during the warning too, so scanBelow() then starts at the tip's row
    // instead of the pivot's.
    yPos = rowAt(p.y * PIXELS_PER_UNIT - TIP_PIXELS);
}

// Down its column from its own (or its tip's) row to the first wall: a
// character anywhere there, the wall's own cell included, sets it off.
void Icicle::scanBelow() {
    const Character* c = character.get();
    if (!c || !roomData) return;
    for (std::int32_t row = yPos; row < roomData->tGrid.height(); ++row) {
        if (c->xPos == xPos && c->yPos == row) fall();
        if (blocks(xPos, row)) break;
    }
}

}  // namespace quorvex
