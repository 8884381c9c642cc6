#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.hpp"
#include "engine/Templates.hpp"
#include "engine/Vec.hpp"
#include "engine/World.hpp"

namespace quorvex {

// One stored cell of a layout grid. Plain data: the reader fills it once, and
// only `go` changes later (the builder points it at the latest object built
// for this cell).
struct Tile {
    // Kinds of `variant`.
    static constexpr std::int32_t PLAIN_WALL = 0;  // auto-tiled wall or backdrop piece
    static constexpr std::int32_t OBJECT = 1;
    static constexpr std::int32_t DECORATION = -1;  // built from the shared animation template

    const engine::ObjectTemplate* tileType = nullptr;  // null: nothing to instantiate
    std::string tileName;
    engine::Ref<engine::GameObject> go;
    std::int32_t rotation = 0;  // degrees: 0, -90, 90, 180 (360 from four stars)
    bool flippedX = false;
    std::int32_t gridX = 0;
    std::int32_t gridY = 0;                // row as a non-positive number: 0 top, -(h-1) bottom
    std::vector<engine::Vec2> pathPoints;  // grid units, y = row counted downwards
    engine::Vec2 connection;               // column and row of the other end (warp pipes)
    bool hard = false;                     // exists only in the hard version
    bool solid = false;                    // plain wall on the surface of a wall mass
    bool isUnderHardTile = false;          // tile-layer cell taken by a hard-only active tile
    std::int32_t variant = OBJECT;
    std::int32_t group = 0;  // 0 = none, 1 to 3 = crushing-block group

    void setup(const engine::ObjectTemplate* type, std::int32_t x, std::int32_t y, std::int32_t r,
               bool f, std::string_view name, std::int32_t v) {
        tileType = type;
        gridX = x;
        gridY = y;
        rotation = r;
        flippedX = f;
        tileName = name;
        variant = v;
    }
    void addPathPoint(engine::Vec2 point) { pathPoints.push_back(point); }
    // A plain wall that a room built as `hardRoom` has: everywhere, or only
    // in the hard version. What sight lines and falling things stop at.
    bool blocksIn(bool hardRoom) const { return variant == PLAIN_WALL && (!hard || hardRoom); }
};

}  // namespace quorvex
