#include "player/Character.hpp"

namespace quorvex {

namespace {
constexpr std::string_view DEADLY = "deadly";
}  // namespace

// Springs and crumbling tiles react to the character's contacts on their own
// side of the contact, so the character needs no knowledge of them; it only
// dies of what is labelled deadly.
void Character::onCollisionEnter(const engine::Contact& contact) {
    if (contact.otherLabel == DEADLY) die();
}

}  // namespace quorvex
