#include "objects/EnemyOnPath.hpp"

#include <cmath>

#include "game/GameController.hpp"
#include "player/Character.hpp"
#include "player/GameSound.hpp"
#include "rooms/Labels.hpp"
#include "rooms/Room.hpp"
#include "rooms/RoomData.hpp"
#include "rooms/TemplateDef.hpp"
#include "rooms/Tile.hpp"
#include "rooms/WorldUnits.hpp"

namespace quorvex {

namespace {
constexpr std::int32_t LAST_COLUMN = WorldUnits::ROOM_WIDTH_IN_TILES - 1;

constexpr TemplateDef WALKER = PathCreature::record(EnemyOnPath::TEMPLATE, "enemy1.animSprites1");
}  // namespace

EnemyOnPath::EnemyOnPath(const TemplateArt& art)
    : PathCreature(art, engine::Resources::frameList("enemy1.impactSprites"),
                   engine::Resources::frameList("enemy1.debrisSprites")),
      animSprites1(art.frames),
      animSprites2(engine::Resources::frameList("enemy1.animSprites2")),
      animSprites3(engine::Resources::frameList("enemy1.animSprites3")),
      inactiveSprites3(engine::Resources::frameList("enemy1.inactiveSprites3")),
      turnSprites(engine::Resources::frameList("enemy1.turnSprites")) {}

void EnemyOnPath::registerTemplate() { registerComponentTemplate<EnemyOnPath>(WALKER); }

void EnemyOnPath::start() {
    speed = CRUISE_SPEED;
    if (spriteRenderer) spriteRenderer->showFrame(walkFrames(), 0);
    if (variant != CHARGER) return;
    room.reset(gameObject().parent());
    roomScript.reset(room ? room->get<Room>() : nullptr);
    if (roomScript && roomScript->roomData) roomData = roomScript->roomData;
}

const engine::FrameList& EnemyOnPath::walkFrames() const {
    switch (variant) {
        case 1:
            return animSprites1;
        case 2:
            return animSprites2;
        default:
            return fastMode ? animSprites3 : inactiveSprites3;
    }
}

void EnemyOnPath::fixedUpdate() {
    startOnce();
    GameController* gc = GameController::instance.get();
    if (!character) {
        if (gc && gc->character) character.reset(dynamic_cast<Character*>(gc->character.get()));
        return;
    }
    if (destroyedTimer > 0) {
        burstStep();
        return;
    }
    if (turnTimer >= 1) {
        turnStep();
        return;
    }
    if (variant == CHARGER) watch();

    EntityOnPath::fixedUpdate();

    // A charge that has lost sight of the character ends where the path turns it.
    if (faceMove() && variant == CHARGER && fastEndTimer >= 1) {
        fastEndTimer = 0;
        fastMode = false;
    }
    const bool charging = variant == CHARGER && fastMode;
    speed = charging ? FAST_SPEED : CRUISE_SPEED;
    if (charging) turnIfPassed();
    const std::int32_t clock = gc ? gc->timer : 0;
    if (spriteRenderer) spriteRenderer->showFrame(walkFrames(), (clock / 2) % WALK_FRAMES);
    countStepOnScreen(variant != CHARGER);
}

// Turning on the spot; it does not move meanwhile, and comes out of the
// turn facing the other way, cruising.
void EnemyOnPath::turnStep() {
    if (spriteRenderer) spriteRenderer->showFrame(turnSprites, turnTimer / 2);
    if (++turnTimer == TURN_END) {
        turnTimer = 0;
        fastEndTimer = 0;
        fastMode = false;
        Flip();
    }
}

// Sight starts a charge, with an alert now and then. Once sight is lost the
// charge runs out a fixed count later, even if the character shows again
// meanwhile (the step after, it starts anew).
void EnemyOnPath::watch() {
    ++fastAlertSoundTimer;
    if (playerInLineOfSight()) {
        if (!fastMode && onScreen && turnTimer == 0 && fastAlertSoundTimer > ALERT_GAP) {
            playGameSound(&Persistent::enemyAudioClip, ALERT_VOLUME);
            fastAlertSoundTimer = 0;
        }
        fastMode = true;
    } else if (fastMode && fastEndTimer == 0) {
        fastEndTimer = 1;
    }
    if (fastEndTimer >= 1 && ++fastEndTimer == FAST_END) {
        fastEndTimer = 0;
        fastMode = false;
    }
}

// The character got behind a charging walker: it turns round and goes back
// along its path.
void EnemyOnPath::turnIfPassed() {
    if (turnTimer != 0 || !character) return;
    const float them = character->gameObject().position().x;
    const float me = gameObject().position().x;
    if ((direction == LEFT && them > me) || (direction == RIGHT && them < me)) {
        turnTimer = 1;
        switchDirection();
    }
}

// A plain wall that this room has: everywhere, or only in its hard version.
bool EnemyOnPath::blocks(std::int32_t column, std::int32_t row) const {
    const Tile* t = roomData ? roomData->tGrid.at(column, row) : nullptr;
    const bool hardRoom = roomScript && roomScript->hard;
    return t && t->blocksIn(hardRoom);
}

bool EnemyOnPath::playerInLineOfSight() const {
    const Character* c = character.get();
    if (!c || !roomData) return false;
    if (!fastMode && !c->grounded) return false;
    // The cell that holds its centre, counted as the layout counts columns.
    const engine::Vec3 p = gameObject().localPosition();
    const auto cell = static_cast<std::int32_t>(p.x * WorldUnits::PIXELS_PER_UNIT /
                                                WorldUnits::TILE_SIZE_IN_PIXELS);
    const bool mirrored = roomScript && roomScript->flipped;
    const std::int32_t column = mirrored ? LAST_COLUMN - cell : cell;
    const std::int32_t row = -static_cast<std::int32_t>(p.y * WorldUnits::PIXELS_PER_UNIT /
                                                        WorldUnits::TILE_SIZE_IN_PIXELS);
    if (!roomData->tGrid.contains(column, row)) return false;
    // Seen before the wall test: a character inside a wall's cell is seen.
    const auto seen = [&](std::int32_t k) {
        return c->xPos == k && std::abs(row - c->yPos) <= SIGHT_ROWS;
    };
    for (std::int32_t k = column; k <= LAST_COLUMN; ++k) {
        if (seen(k)) return true;
        if (blocks(k, row)) break;
    }
    for (std::int32_t k = column; k >= 0; --k) {
        if (seen(k)) return true;
        if (blocks(k, row)) return false;
    }
    return false;
}

}  // namespace quorvex
