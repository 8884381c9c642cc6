/*
 * Keeps a layer's cells row by row in one vector and checks each position before turning it into
 * an index.
 */
#include "rooms/TileGrid.hpp"

namespace quorvex {

// One non-positive dimension empties both. Otherwise index(0, height_) equals the cell count, 32 *
// 14 = 448 for 14 x 32, which needs width_ initialised before cells_.
TileGrid::TileGrid(std::int32_t width, std::int32_t height)
    : width_(width > 0 && height > 0 ? width : 0),
      height_(width > 0 && height > 0 ? height : 0),
      cells_(index(0, height_)) {}

Tile* TileGrid::at(std::int32_t column, std::int32_t row) const {
    return contains(column, row) ? cells_[index(column, row)].get() : nullptr;
}

std::shared_ptr<Tile> TileGrid::share(std::int32_t column, std::int32_t row) const {
    return contains(column, row) ? cells_[index(column, row)] : nullptr;
}

bool TileGrid::set(std::int32_t column, std::int32_t row, std::shared_ptr<Tile> tile) {
    if (!contains(column, row)) return false;
    cells_[index(column, row)] = std::move(tile);
    return true;
}

}  // namespace quorvex
