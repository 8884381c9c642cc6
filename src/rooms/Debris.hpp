#pragma once
#include <span>

#include "engine/GameObject.hpp"
#include "engine/Resources.hpp"
#include "engine/Vec.hpp"
#include "engine/World.hpp"
#include "rooms/WorldUnits.hpp"

namespace quorvex {

// The pieces something bursts into (a creature stomped flat, the knight's
// armour): one per frame of its list, children of the room so that they go
// with it. They are thrown up round a spot and fall with drag for as long as
// the room stays active.
namespace Debris {
// Units, and units per step for the speeds.
inline constexpr float LIFT = WorldUnits::pixels(5);  // above the spot
inline constexpr float SCATTER = 0.11f;
inline constexpr float IN_FRONT = -0.5f;  // depth from the spot's
inline constexpr float SPREAD = 0.03f;
inline constexpr float RISE_MIN = 0.05f, RISE_MAX = 0.1f;
inline constexpr float DRAG = 0.98f;  // of the sideways speed kept each step
inline constexpr float GRAVITY = 0.004f;
inline constexpr float MAX_FALL = -0.18f;

// Makes one piece per frame, as many as there are slots, round `spot` (a
// position in `room`, which may be null: the scene's top level).
void scatter(engine::GameObject* room, engine::Vec3 spot, const engine::FrameList& frames,
             std::span<engine::Ref<engine::GameObject>> pieces, std::span<engine::Vec2> speeds);
// One step of the flight of every piece that exists.
void fall(std::span<engine::Ref<engine::GameObject>> pieces, std::span<engine::Vec2> speeds);
}  // namespace Debris

}  // namespace quorvex
