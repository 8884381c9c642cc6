#include <string>

#include "engine/Log.hpp"
#include "player/Character.hpp"

namespace quorvex {

namespace {
constexpr std::string_view DEADLY = "deadly";
}  // namespace

// Springs, crumbling tiles and coins react to the character's contacts on
// their own side of the contact, so the character needs no knowledge of the
// room objects; it only dies of what is labelled deadly.
void Character::onCollisionEnter(const engine::Contact& contact) {
    if (contact.otherLabel == DEADLY) die();
}

void Character::onTriggerEnter(const engine::Contact& contact) {
    if (contact.otherLabel == DEADLY) die();
}

void Character::die() {
    if (invincible || deadTimer != 0) return;
    deadTimer = 1;
    setVelocity({0, 0});
    if (engine::Rigidbody* b = body_.get()) b->sleep();
    const engine::Vec3 p = gameObject().position();
    engine::Log::write("character died at " + std::to_string(p.x) + " " + std::to_string(p.y));
}

// Until the death sequence arrives the character only stays where it died.
void Character::deathStep() {
    ++deadTimer;
    grounded = false;
    setVelocity({0, 0});
}

}  // namespace quorvex
