// die() and the death step: the hop and fall through the room, the impact
// flash, the knight's armour breaking off, the radd bradd's skateboard, and
// what comes after: the same room again for the knight's extra hit, else a
// popup.
#include <span>

#include "engine/Settings.hpp"
#include "game/GameController.hpp"
#include "game/ProgressKeys.hpp"
#include "game/SceneFader.hpp"
#include "player/Character.hpp"
#include "player/GameSound.hpp"
#include "rooms/Debris.hpp"
#include "rooms/Room.hpp"
#include "rooms/WorldUnits.hpp"

namespace quorvex {

namespace {
// The hop, in front of the room, and the deadTimer value that hands over.
constexpr float DEATH_HOP = 3.8f;     // units per second upwards
constexpr float DEATH_DRIFT = 0.25f;  // share of the running speed kept
constexpr float DEATH_DEPTH = -9;     // z moved by
constexpr std::int32_t DEATH_END = 50;
constexpr float IMPACT_LIFT = WorldUnits::pixels(16);  // units above the character

constexpr std::size_t DEBRIS_MOVED = 9;  // pieces the death step moves
constexpr float DEATH_SHAKE = 5;         // pixels
constexpr float DEATH_VOLUME = 0.7f;
constexpr std::int32_t IMPACT_LAST_STEP = 47;  // deadTimer showing the last flash
constexpr std::int32_t CONTINUE_COINS = 15;    // coins that earn the continue offer
constexpr float SKATEBOARD_KICK = -2.5f;       // of the running speed: backwards
constexpr float SKATEBOARD_HOP = 5;            // units per second upwards

GameController* controller() { return GameController::instance.get(); }

std::int32_t clock() {
    const GameController* gc = controller();
    return gc ? gc->timer : 0;
}

// A collider may sit on a child of what the builder made from a template,
// whose own name is the template's.
std::string templateNameOf(const engine::GameObject& part) {
    const engine::GameObject* o = &part;
    while (o->parent() && !o->parent()->get<Room>()) o = o->parent();
    return o->name();
}
}  // namespace

bool Character::hasExtraHitLeft() const {
    const Persistent* run = Persistent::instance.get();
    return hasPowerup(EXTRA_HIT) && run && !run->hasUsedExtraHit;
}

void Character::die(const engine::GameObject* killer) {
    if (invincible || deadTimer != 0) return;
    deadTimer = 1;
    deathCause = killer ? templateNameOf(*killer) : std::string();
    const engine::Vec2 v = velocity();
    setVelocity({character == CLIVE ? 0.0f : v.x * DEATH_DRIFT, DEATH_HOP});

    // Falls through everything, in front of the room.
    engine::GameObject& self = gameObject();
    if (auto* main = self.get<engine::Collider>()) main->setEnabled(false);
    if (circleCollider1) circleCollider1->setEnabled(false);
    if (circleCollider2) circleCollider2->setEnabled(false);
    engine::Vec3 p = self.position();
    p.z += DEATH_DEPTH;
    self.setPosition(p);

    GameController* gc = controller();
    if (gc) gc->screenShake(DEATH_SHAKE, -1);
    if (character == RADD_BRADD && gc && gc->skateboard) {
        engine::GameObject& board = *gc->skateboard;
        board.setActive(true);
        const engine::Vec3 at = landingPuffPosRef ? landingPuffPosRef->position() : p;
        board.setPosition({at.x, at.y, board.position().z});
        if (auto* b = board.get<engine::Rigidbody>())
            b->setVelocity({velocity().x * SKATEBOARD_KICK, SKATEBOARD_HOP});
    }

    landingPuffTimer = 0;
    if (puffRenderer) puffRenderer->setEnabled(false);
    if (ninjutsuSign) ninjutsuSign->setActive(false);
    playGameSound(&Persistent::deathAudioClip, DEATH_VOLUME);
    if (hasExtraHitLeft()) breakArmour();
}

// One piece per frame of the armour, scattered round the chest, children of
// the room so that they stay with it.
void Character::breakArmour() {
    GameController* gc = controller();
    engine::GameObject* room = gc ? gc->currentRoom.get() : nullptr;
    const engine::Vec3 roomAt = room ? room->position() : engine::Vec3{};
    Debris::scatter(room, gameObject().position() - roomAt, debrisSprites, debris, debrisSpeed);
}

void Character::deathStep() {
    const std::int32_t t = deadTimer;
    if (hasExtraHitLeft())
        Debris::fall(std::span(debris).first(DEBRIS_MOVED),
                     std::span(debrisSpeed).first(DEBRIS_MOVED));
    GameController* gc = controller();
    engine::SpriteRenderer* impact = deathImpactRenderer.get();
    if (t == 1 && impact) {
        impact->setEnabled(true);
        const engine::Vec3 p = gameObject().position();
        impact->gameObject().setPosition({p.x, p.y + IMPACT_LIFT, p.z + 1});
    }
    if (impact) {
        if (t <= IMPACT_LAST_STEP) {
            impact->showFrame(deathImpactSprites, t / 2);
        } else {
            impact->setEnabled(false);
        }
    }
    if (++deadTimer == DEATH_END) endDeath();
    grounded = false;
    if (character == RADD_BRADD && gc && !skateSprites.empty()) {
        engine::showFrame(gc->skateboard.get(), skateSprites,
                          static_cast<std::size_t>(clock() / 2) % skateSprites.size());
    }
}

// The armoured knight's first death is undone: the scene reloads in the same
// room (the run's state survives in Persistent) with the unarmoured knight.
// Any other death hands the run to a popup.
void Character::endDeath() {
    GameController* gc = controller();
    if (hasExtraHitLeft()) {
        Persistent::instance->hasUsedExtraHit = true;
        engine::Settings::setInt(ProgressKeys::TOTAL_COINS, GameController::totalCoins);
        engine::Settings::save();
        if (gc && gc->transition) gc->transition->fadeIn(SceneFader::GAME);
        return;
    }
    PanelHost::POPUP_ID panel = PanelHost::SCORE;
    if (GameController::hasSeenContinue == 1 || GameController::totalCoins >= CONTINUE_COINS) {
        // Written now, kept by the next save of the store.
        engine::Settings::setInt(ProgressKeys::HAS_SEEN_CONTINUE, 1);
        panel = PanelHost::CONTINUE;
    }
    if (PanelHost* popup = gc ? gc->popup.get() : nullptr) popup->open(panel);
}

}  // namespace quorvex
