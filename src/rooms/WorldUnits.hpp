#pragma once
#include <cstdint>

#include "engine/Renderer.hpp"

namespace quorvex {

// World units and room geometry, shared by everything that places, moves or
// draws a room's objects. World x grows to the right and y upwards; a room's
// layout counts columns from its left edge and rows downwards from its top.
namespace WorldUnits {
// Amounts given in art pixels (offsets, shake strength) are divided by this:
// the scale the engine draws sprites at.
inline constexpr float PIXELS_PER_UNIT = engine::Renderer::artPixelsPerUnit;
inline constexpr std::int32_t TILES_PER_UNIT = 4;
inline constexpr float TILE_SIZE = 1.0f / TILES_PER_UNIT;  // units: one cell of a layout
inline constexpr std::int32_t TILE_SIZE_IN_PIXELS =
    static_cast<std::int32_t>(PIXELS_PER_UNIT) / TILES_PER_UNIT;
inline constexpr std::int32_t ROOM_WIDTH_IN_TILES = 14;
inline constexpr std::int32_t ROOM_HEIGHT_IN_TILES = 32;
inline constexpr float ROOM_WIDTH = ROOM_WIDTH_IN_TILES * TILE_SIZE;    // units
inline constexpr float ROOM_HEIGHT = ROOM_HEIGHT_IN_TILES * TILE_SIZE;  // units
inline constexpr float ROOM_X_OFFSET = ROOM_WIDTH / 2;                  // units
inline constexpr float ROOM_Y_OFFSET = ROOM_HEIGHT / 2;                 // units

// Art pixels in world units.
constexpr float pixels(float artPixels) { return artPixels / PIXELS_PER_UNIT; }
}  // namespace WorldUnits

}  // namespace quorvex
