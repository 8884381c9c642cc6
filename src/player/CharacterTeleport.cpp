// The ninja's teleport: the sign that shows when one is ready, and the 52
// steps of vanishing, reappearing outside the room through its first exit
// and stepping out of the smoke, invincible throughout.
#include <cmath>

#include "game/GameController.hpp"
#include "player/Character.hpp"
#include "player/GameSound.hpp"
#include "rooms/PossibleExits.hpp"
#include "rooms/Room.hpp"
#include "rooms/RoomData.hpp"
#include "rooms/WorldUnits.hpp"

namespace quorvex {

namespace {
// Teleport, by teleportTimer value (one a step).
constexpr std::int32_t TELEPORT_PUFF = 10;  // the smoke sound
constexpr std::int32_t TELEPORT_OUT_FRAMES = 27;
constexpr std::int32_t TELEPORT_HIDDEN = 28;
constexpr std::int32_t TELEPORT_CLOUD_FRAME = 17;
constexpr std::int32_t TELEPORT_MOVE = 35;  // lands outside the room
// The return frames, 16 down to 0, from here to TELEPORT_BACK_TO.
constexpr std::int32_t TELEPORT_BACK_FROM = 36;
constexpr std::int32_t TELEPORT_BACK_TO = 52;  // at frame 0
constexpr std::int32_t TELEPORT_END = 53;
constexpr float TELEPORT_VOLUME = 0.9f;
// Landing spots, units from the room's origin: just outside a side edge
// (0.44 beyond it) or below the bottom edge.
constexpr float TELEPORT_OUTSIDE = 0.44f;
using WorldUnits::ROOM_HEIGHT;
using WorldUnits::ROOM_WIDTH;
constexpr float EXIT_TOP_Y = -1.5f, EXIT_BOTTOM_Y = -4;
constexpr float EXIT_BOTTOM_LEFT_X = 0.5f, EXIT_BOTTOM_RIGHT_X = 3;
// How much further down a bottom exit's landing spot lies, on every
// screen as on the reference one.
constexpr float BELOW_EXIT_DROP = 0.25f;
// The sign bobs this high above the character, this much, this slowly.
constexpr float SIGN_HEIGHT = 0.4f;
constexpr float SIGN_BOB = 0.06f;
constexpr float SIGN_BOB_PERIOD = 6;  // steps per radian

// Where the character lands beyond an exit, from the room's origin, and
// whether it then runs left; the bottom exits keep the running direction.
struct ExitSpot {
    float x, y;
    bool side;
    bool left;
};

ExitSpot exitSpot(PossibleExits exit) {
    constexpr float leftX = -TELEPORT_OUTSIDE;
    constexpr float rightX = ROOM_WIDTH + TELEPORT_OUTSIDE;
    constexpr float belowY = -ROOM_HEIGHT - TELEPORT_OUTSIDE - BELOW_EXIT_DROP;
    switch (exit) {
        case PossibleExits::LT:
            return {leftX, EXIT_TOP_Y, true, true};
        case PossibleExits::LB:
            return {leftX, EXIT_BOTTOM_Y, true, true};
        case PossibleExits::RT:
            return {rightX, EXIT_TOP_Y, true, false};
        case PossibleExits::BL:
            return {EXIT_BOTTOM_LEFT_X, belowY, false, false};
        case PossibleExits::BR:
            return {EXIT_BOTTOM_RIGHT_X, belowY, false, false};
        default:
            return {rightX, EXIT_BOTTOM_Y, true, false};  // RB
    }
}
}  // namespace

void Character::bobSign() {
    engine::GameObject* sign = ninjutsuSign.get();
    if (!sign || !sign->activeSelf()) return;
    const GameController* gc = GameController::instance.get();
    const float t = gc ? static_cast<float>(gc->timer) : 0.0f;
    const float z = sign->localPosition().z;
    sign->setLocalPosition({0, std::sin(t / SIGN_BOB_PERIOD) * SIGN_BOB + SIGN_HEIGHT, z});
}

// Hidden while the rooms change; otherwise shown once ready and no teleport
// runs. Mirrored against the character's own mirroring so it always reads.
void Character::showSign() {
    engine::GameObject* sign = ninjutsuSign.get();
    if (!hasPowerup(TELEPORT) || !sign) return;
    const GameController* gc = GameController::instance.get();
    if (gc && gc->changingRoomTimer >= 1) {
        sign->setActive(false);
    } else if (teleportTimer == 0 && teleportRoomCounter >= TELEPORT_ROOMS) {
        sign->setActive(true);
    }
    engine::Vec3 s = sign->localScale();
    s.x = goingLeft ? -1.0f : 1.0f;
    sign->setLocalScale(s);
}

void Character::teleportControl() {
    const std::int32_t t = teleportTimer;
    invincible = true;
    if (t == 1) {
        if (ninjutsuSign) ninjutsuSign->setActive(false);
        teleportRoomCounter = 0;
    }
    if (t == TELEPORT_PUFF) playGameSound(&Persistent::ninjaPuffAudioClip, TELEPORT_VOLUME);
    setVelocity({0, 0});
    engine::Rigidbody* b = body_.get();
    if (b) b->sleep();
    if (t <= TELEPORT_OUT_FRAMES) showFrame(ninja_teleportSprites, t - 1);
    if (t == TELEPORT_HIDDEN && spriteRenderer) spriteRenderer->setEnabled(false);

    const std::int32_t next = ++teleportTimer;
    if (next == TELEPORT_MOVE) teleportOut();
    if (next >= TELEPORT_BACK_FROM && next <= TELEPORT_BACK_TO)
        showFrame(ninja_teleportSprites, TELEPORT_BACK_TO - next);
    if (next == TELEPORT_END) {
        if (b) b->wakeUp();
        teleportTimer = 0;
        invincible = false;
    }
}

// Out through the current room's first exit (as the mirrored room sees it),
// or the lower right side when the room has none.
void Character::teleportOut() {
    const GameController* gc = GameController::instance.get();
    const engine::GameObject* room = gc ? gc->currentRoom.get() : nullptr;
    const Room* script = room ? room->get<Room>() : nullptr;
    PossibleExits exit = PossibleExits::RB;
    if (script && script->roomData && !script->roomData->exits.empty()) {
        exit = script->roomData->exits.front();
        if (script->flipped) exit = RoomData::getFlippedX(exit);
    }
    const ExitSpot spot = exitSpot(exit);
    const engine::Vec3 origin = room ? room->position() : engine::Vec3{};
    engine::GameObject& self = gameObject();
    float y = origin.y + spot.y;
    if (spot.side) goingLeft = spot.left;
    self.setPosition({origin.x + spot.x, y, self.position().z});
    if (goingLeft == facingRight) Flip();
    if (spriteRenderer) spriteRenderer->setEnabled(true);
    showFrame(ninja_teleportSprites, TELEPORT_CLOUD_FRAME);
    playGameSound(&Persistent::ninjaPoofAudioClip, TELEPORT_VOLUME);
}

}  // namespace quorvex
