#pragma once
#include "rooms/Layers.hpp"
#include "rooms/TemplateDef.hpp"
#include "rooms/WorldUnits.hpp"

namespace quorvex {

// A hazard lying in the lower half of its cell: its trigger is that half, a
// little narrower than the cell.
constexpr TemplateDef onFloor(TemplateDef def) {
    constexpr float HALF = WorldUnits::TILE_SIZE / 2;
    def.shapes = {box({0.1875f, HALF}, {HALF, -0.1875f}, true)};
    def.layer = Layers::HAZARDS;
    return def;
}

}  // namespace quorvex
