#pragma once

namespace quorvex {

// The scene the program opens with.
inline constexpr const char* firstScene = "game";

// Registers every scene builder of the game with the engine.
void registerScenes();

}  // namespace quorvex
