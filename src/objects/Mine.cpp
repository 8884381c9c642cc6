/*
 * Shows an idle animation until explode() starts explodeTimer, then plays the explosion one frame
 * per step and deactivates the object. A touch gets there through setOff(). The timer alone tells
 * the two states apart, and fixedUpdate() is what advances it.
 */
#include "objects/Mine.hpp"

#include <iterator>

#include "game/GameController.hpp"
#include "game/Persistent.hpp"
#include "objects/FloorHazard.hpp"
#include "objects/OwnAxes.hpp"
#include "player/GameSound.hpp"
#include "rooms/Labels.hpp"
#include "rooms/Room.hpp"
#include "rooms/TemplateDef.hpp"

namespace quorvex {

namespace {
// onFloor() fills in the trigger shape and the layer, so only the rest is given here.
constexpr TemplateDef MINE =
    onFloor({.name = Mine::TEMPLATE, .frameList = "mine.animSprites", .label = Labels::DEADLY});
}  // namespace

Mine::Mine(const TemplateArt& art)
    : animSprites(art.frames),
      explosionSprites(engine::Resources::frameList("mine.explosionSprites")),
      spriteRenderer(art.spriteRenderer) {}

void Mine::registerTemplate() { registerComponentTemplate<Mine>(MINE); }

// Once the builder has put it in its room.
void Mine::start() {
    started_ = true;
    const engine::GameObject* room = gameObject().parent();
    const Room* roomScript = room ? room->get<Room>() : nullptr;
    if (roomScript && roomScript->flipped) roomFlipped = -1;
}

void Mine::explode() {
    // Further touches during the explosion neither restart it nor repeat the sound.
    if (explodeTimer != 0) return;
    explodeTimer = 1;
    playGameSound(&Persistent::explosionAudioClip, SOUND_VOLUME);
}

void Mine::fixedUpdate() {
    // Comes before the explosion branch, so roomFlipped is set even if the mine is touched before
    // its first step.
    if (!started_) start();
    if (explodeTimer == 0) {
        const GameController* gc = GameController::instance.get();
        const std::int32_t timer = gc ? gc->timer : 0;
        // Driven by the controller's timer, so mines blink together: with 15 frames, timers 0 and
        // 1 show frame 0, and so does 30.
        if (!animSprites.empty())
            spriteRenderer->showFrame(animSprites, (timer / BLINK_STEPS) % std::ssize(animSprites));
        return;
    }
    // The explosion frames are centred, so the pivot moves to the cell's centre once, before the
    // first of them is shown.
    if (explodeTimer == 1)
        moveAlongOwnAxes(gameObject(), pivotToCellCentre(static_cast<float>(roomFlipped)));
    spriteRenderer->showFrame(explosionSprites, explodeTimer - 1);
    // Timers 1 to 17 show frames 0 to 16; the step that raises it to 18 removes the mine.
    if (++explodeTimer == GONE_AT) gameObject().setActive(false);
}

}  // namespace quorvex
