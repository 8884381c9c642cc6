/*
 * Turns a laser beam by one shared angle, rotation, which also picks the pivot's quarter turn and
 * art frame. registerTemplate() builds the pivot and attaches the beam's script, onCreate() finds
 * both children by name, and setup() fixes the start angle, the direction and the ends of a sweep.
 * While the room is current, fixedUpdate() draws the angle first and turns it after, so the start
 * angle is shown before any movement.
 */
#include "objects/RotatingLaser.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/GameController.hpp"
#include "objects/Laser.hpp"
#include "rooms/TemplateDef.hpp"

namespace quorvex {

namespace {
constexpr float FULL_TURN = 360;  // degrees
constexpr std::int32_t QUARTER = 90;
constexpr std::string_view PIN = "pin";

// The emitter itself stays unturned: the beam turns about its centre, the
// pivot shows the turn, and the beam's spark is placed in the emitter's axes.
constexpr TemplateDef ROTATING_LASER = {
    .name = RotatingLaser::TEMPLATE, .part = &Laser::BEAM, .centred = true};
// Only the pivot's art: the emitter's record has none of its own.
constexpr TemplateDef PIN_ART = {.frameList = "rotating_laser.sprites"};

// Gives 0 to 359 for the angles kept here: 359.5 becomes 359, and 360, which turn() lets stand,
// becomes 0.
std::int32_t wholeDegrees(float r) {
    return static_cast<std::int32_t>(std::trunc(r)) % static_cast<std::int32_t>(FULL_TURN);
}
}  // namespace

RotatingLaser::RotatingLaser(const TemplateArt& art)
    : sprites(art.frames), sr(art.spriteRenderer) {}

void RotatingLaser::registerTemplate() {
    quorvex::registerTemplate(ROTATING_LASER, [](engine::GameObject& o) {
        engine::GameObject& pivot = engine::World::instance().create(std::string(PIN), &o);
        buildFromDef(pivot, PIN_ART);
        // The spark joins the emitter's children: find the beam first.
        const auto& parts = o.children();
        const auto beam = std::find_if(parts.begin(), parts.end(), [](engine::GameObject* child) {
            return child->name() == Laser::BEAM.name;
        });
        if (beam != parts.end()) (*beam)->add<Laser>(o, true);
        o.add<RotatingLaser>(artOf(pivot, PIN_ART));
    });
}

void RotatingLaser::onCreate() {
    for (engine::GameObject* child : gameObject().children()) {
        if (child->name() == Laser::BEAM.name) laser = child;
        if (child->name() == PIN) pin = child;
    }
    if (laser) laser->setActive(false);
}

void RotatingLaser::setup(std::int32_t r, bool flipped, std::int32_t variant) {
    rotation = r < 0 ? static_cast<float>(r) + FULL_TURN : static_cast<float>(r);
    setPinAngle();
    clockwise = !flipped;
    limitedAngle = variant == LIMITED_VARIANT;
    rotationStart = rotation;
    // The limit wraps like the angle itself: from 300 anticlockwise, 390 becomes 30; from 0
    // clockwise, -90 becomes 270.
    if (flipped) {
        rotationLimit = rotation + SWEEP;
        if (rotationLimit > FULL_TURN) rotationLimit -= FULL_TURN;
    } else {
        rotationLimit = rotation - SWEEP;
        if (rotationLimit < 0) rotationLimit += FULL_TURN;
    }
}

void RotatingLaser::setPinAngle() {
    // Integer division drops the part within the quarter: 135 / 90 * 90 is 90.
    if (pin) pin->setLocalRotation(static_cast<float>(wholeDegrees(rotation) / QUARTER * QUARTER));
}

std::int32_t RotatingLaser::pinFrame() const {
    // The 45 degrees left over from 135 give 45 / 8 = 5.6, so frame 5.
    const auto withinQuarter = static_cast<float>(wholeDegrees(rotation) % QUARTER);
    return std::min(static_cast<std::int32_t>(withinQuarter / DEGREES_PER_FRAME), LAST_FRAME);
}

void RotatingLaser::fixedUpdate() {
    if (laser && !laser->activeSelf()) laser->setActive(true);
    const GameController* gc = GameController::instance.get();
    if (!gc || gameObject().parent() != gc->currentRoom.get()) return;
    const float beamRotation = rotation + BEAM_AHEAD;
    if (laser) {
        laser->setLocalRotation(beamRotation);
        if (Laser* beam = laser->get<Laser>()) beam->setRotation(beamRotation);
    }
    setPinAngle();
    if (sr) sr->showFrame(sprites, pinFrame());
    // The count goes up before the room number is tested, so it also runs in a first room, where
    // the laser turns at once. In later rooms steps 1 to 15 hold and the 16th turns.
    if (++activeTimer <= HOLD_STEPS && gc->nRoomsSinceRestarted >= 1) return;
    turn();
}

void RotatingLaser::turn() {
    rotation += clockwise ? -TURN_PER_STEP : TURN_PER_STEP;
    if (rotation < 0) rotation += FULL_TURN;
    if (rotation > FULL_TURN) rotation -= FULL_TURN;
    // 180 steps of half a degree make the 90 degree sweep; limitTimer counts only for a limited
    // laser.
    if (!limitedAngle || ++limitTimer != SWEEP_STEPS) return;
    limitTimer = 0;
    clockwise = !clockwise;
    // The end is assigned, not just reached by adding, so the next sweep starts exactly on it.
    // From 90 clockwise the angle lands on 0, then go is false and it returns to 90.
    rotation = go ? rotationLimit : rotationStart;
    go = !go;
}

}  // namespace quorvex
