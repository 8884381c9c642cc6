#pragma once
#include <array>
#include <vector>

#include "levels/RoomSource.hpp"
#include "rooms/RoomData.hpp"

namespace levels {

// What one cell of one version of a layout is to a runner, as read from the
// game's own RoomData and the template records of its objects (ObjectKind).
// Moving objects (those that follow a path or fall and roll) are not in it.
enum class Cell {
    OPEN,
    WALL,      // plain walls and every solid object that stays put (doors included)
    HAZARD,    // what kills on touch and stays put: spikes, spike traps, mines, icicles
    PLATFORM,  // one-way objects and the track of moving platforms
    SPRING,    // what throws the character up
    WARP,      // a warp pipe's cell: entering it moves the runner to its partner
};

struct WarpLink {
    GridPoint from, to;
    int toRotation = 0;  // the partner pipe's rotation
};

class CellMap {
public:
    CellMap(const quorvex::RoomData& room, bool hard);

    // Outside the grid reads as OPEN: the sealing check makes sure a runner
    // gets there only through an opening.
    Cell at(int x, int y) const;
    bool blocks(int x, int y) const { return at(x, y) == Cell::WALL || at(x, y) == Cell::SPRING; }
    const std::vector<WarpLink>& warps() const { return warps_; }

    // Whether a stored tile is built in this version of its layout.
    static bool present(const quorvex::Tile& tile, bool hard, bool tileLayer);

private:
    void markTrack(const std::vector<engine::Vec2>& points);

    std::array<Cell, ROOM_W * ROOM_H> cells_{};
    std::vector<WarpLink> warps_;
};

}  // namespace levels
