/*
 * Stores this character in the live controller's `character`; without a controller it does
 * nothing.
 */
#include "game/PlayerCharacter.hpp"

#include "game/GameController.hpp"

namespace quorvex {

void PlayerCharacter::registerWithController() {
    if (GameController* c = GameController::instance.get()) c->character.reset(this);
}

}  // namespace quorvex
