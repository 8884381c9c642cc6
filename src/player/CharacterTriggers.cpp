#include "player/Character.hpp"
#include "player/TouchTargets.hpp"
#include "rooms/Labels.hpp"
#include "rooms/WorldUnits.hpp"

namespace quorvex {

namespace {
// A stomp: the enemy is this far below (units).
constexpr float STOMP_MARGIN = WorldUnits::pixels(12);
constexpr float STOMP_BOUNCE = 3.4f;         // units per second upwards, off a stomped enemy
constexpr std::int32_t WARP_COOL_DOWN = 19;  // steps pipes ignore the character
}  // namespace

void Character::onTriggerEnter(const engine::Contact& contact) {
    engine::GameObject* other = contact.other;
    if (contact.otherLabel == Labels::DEADLY) {
        touchDeadly(contact);
    } else if (contact.otherLabel == Labels::COIN) {
        if (Collectible* coin = other ? other->get<Collectible>() : nullptr) coin->collect();
    } else if (contact.otherLabel == Labels::TRAP) {
        TriggeredTrap* trap = other ? other->get<TriggeredTrap>() : nullptr;
        if (!trap) return;
        trap->trigger();
        if (trap->getOut()) die(other);
    } else if (contact.otherLabel == Labels::TELEPORTER) {
        engine::GameObject* pipe = other ? other->parent() : nullptr;
        if (WarpEntrance* entrance = pipe ? pipe->get<WarpEntrance>() : nullptr) warp(*entrance);
    }
}

// Anything deadly kills, except an enemy stomped from above by a character
// with JUMP_KILL, and an enemy already blowing up, which is harmless. An
// icicle or a mine goes off first.
void Character::touchDeadly(const engine::Contact& contact) {
    if (TouchedHazard* hazard = contact.other ? contact.other->get<TouchedHazard>() : nullptr) {
        hazard->setOff();
        die(contact.other);
        return;
    }
    Stompable* enemy = contact.other ? contact.other->get<Stompable>() : nullptr;
    if (!enemy || !hasPowerup(JUMP_KILL)) {
        die(contact.other);
        return;
    }
    if (enemy->isBlowingUp()) return;
    if (contact.other->position().y < gameObject().position().y - STOMP_MARGIN) {
        jump(false, STOMP_BOUNCE);
        enemy->destroy();
        return;
    }
    die(contact.other);
}

void Character::warp(WarpEntrance& pipe) {
    if (warpTimer <= 0) pipe.warp(gameObject());
}

void Character::warpCoolDown() {
    if (warpTimer < 1) return;
    if (++warpTimer > WARP_COOL_DOWN) warpTimer = 0;
}

}  // namespace quorvex
