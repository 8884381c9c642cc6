#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Vec.hpp"

namespace quorvex {

class RoomData;

// What a room object learns from the builder about the cell it was built
// from. A room object's component implements it as a second base next to
// engine::Component and overrides the hooks it needs; the others stay no-ops.
//
// On every component of a new object that implements it, the builder calls
// setupAnimation right after instantiating (before parenting and placing),
// setupPath and connect after placing and before orienting the object, and
// the rest after orienting it, in the order declared here (one hook on every
// such component before the next hook).
class TileSetup {
public:
    virtual ~TileSetup() = default;

    // Decorations of the shared animation template: the cell's name picks the animation.
    virtual void setupAnimation(std::string_view /*tileName*/) {}
    // Only for cells with path points (grid units, y counted downwards).
    virtual void setupPath(RoomData& /*data*/, const std::vector<engine::Vec2>& /*points*/,
                           bool /*roomFlipped*/) {}
    // Column and row of the connected cell of the same layer (warp pipes).
    virtual void connect(engine::Vec2 /*connection*/) {}

    // `rotation` as the builder turned the object (90 and -90 swapped in a
    // mirrored room), `mirrored` whether the object is drawn mirrored,
    // `position` its place in the room with depth 0.
    virtual void setupCannon(std::int32_t /*rotation*/, bool /*mirrored*/,
                             engine::Vec3 /*position*/, std::int32_t /*variant*/) {}
    // The rotation stored for the connected cell, as the layout has it.
    virtual void setupWarpPipe(std::int32_t /*partnerRotation*/) {}
    // The cell's rotation as the layout has it.
    virtual void setupSpikeBallGenerator(std::int32_t /*rotation*/) {}
    // The cell's rotation as the layout has it.
    virtual void setupWallLaser(std::int32_t /*rotation*/, bool /*roomFlipped*/,
                                std::int32_t /*variant*/) {}
    // The cell's rotation with 90 and -90 swapped in a mirrored room; the
    // builder does not turn a rotating laser itself.
    virtual void setupRotatingLaser(std::int32_t /*rotation*/, bool /*mirrored*/,
                                    std::int32_t /*variant*/) {}
    virtual void setupCamera(bool /*mirrored*/) {}
    virtual void setupVariant(std::int32_t /*variant*/) {}
};

}  // namespace quorvex
