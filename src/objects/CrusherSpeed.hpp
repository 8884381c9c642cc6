#pragma once

namespace quorvex {

// How crushing blocks and the lasers that travel with them pick up speed:
// from rest at every point, a little more each step, up to a top speed.
namespace CrusherSpeed {
inline constexpr float START = 0.005f;  // units per step, on creation
inline constexpr float GAIN = 0.0008f;  // units per step, each step
inline constexpr float TOP = 0.04f;     // units per step: reached 50 steps after a stop

constexpr float accelerated(float speed) { return speed + GAIN < TOP ? speed + GAIN : TOP; }
}  // namespace CrusherSpeed

}  // namespace quorvex
