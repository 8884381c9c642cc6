#pragma once

namespace quorvex {

// Physics layers of the game's objects (engine::GameObject::setLayer).
namespace Layers {
inline constexpr int DEFAULT = 0;
// Wall colliders, closed doors and solid tiles: what the character stands on and probes.
inline constexpr int WALLS = 8;
inline constexpr int CHARACTER = 9;
// Triggers the character reacts to by label ("deadly", "trap", "teleporter", ...).
inline constexpr int HAZARDS = 10;
inline constexpr int PICKUPS = 11;
inline constexpr int ENEMIES = 12;
inline constexpr int BULLETS = 13;
}  // namespace Layers

}  // namespace quorvex
