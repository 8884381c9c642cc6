#pragma once
#include "engine/Color.hpp"
#include "engine/GameObject.hpp"

namespace quorvex {

// Pieces every scene builder starts with.

// The sound manager with the player's switches; a scene started on its own
// (not after the intro) makes the one that is then kept.
void ensureSoundManager();
// The scene's camera at the controller's depth, its view sized for the screen.
engine::GameObject& makeCamera(engine::Color background);

}  // namespace quorvex
