#pragma once
#include "engine/GameObject.hpp"
#include "engine/Transform2D.hpp"
#include "engine/Vec.hpp"
#include "rooms/WorldUnits.hpp"

namespace quorvex {

// Moves `o` by `by` (units) along its own axes: turned with the object but
// not mirrored by its scale, so the caller says which way a mirrored room
// points.
inline void moveAlongOwnAxes(engine::GameObject& o, engine::Vec2 by) {
    const engine::Vec2 move =
        engine::Transform2D::fromTRS({}, o.localRotation(), {1, 1, 1}).applyVector(by);
    o.setLocalPosition(o.localPosition() + engine::Vec3{move.x, move.y, 0});
}

// From the pivot of an object the builder put on its cell (the cell's top
// left corner, or its top right one mirrored) to the cell's centre, where
// centred burst frames are drawn from. `roomFlipped` is -1 in a mirrored room.
constexpr engine::Vec2 pivotToCellCentre(float roomFlipped) {
    return {WorldUnits::TILE_SIZE / 2 * roomFlipped, -WorldUnits::TILE_SIZE / 2};
}

}  // namespace quorvex
