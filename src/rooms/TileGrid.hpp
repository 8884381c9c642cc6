#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "rooms/Tile.hpp"

namespace quorvex {

// A layer of a layout: width x height cells indexed [column, row] with row
// counted downwards (row = -gridY). Cells hold shared tiles because the
// crushing-block lists of a layout refer to the same tiles as its active grid.
// Every access is bounds-checked: outside the grid reads as empty and writes
// are dropped, so a malformed level file can never reach past a grid.
class TileGrid {
public:
    TileGrid() = default;  // no cells: a layout whose file had no "level" element
    TileGrid(std::int32_t width, std::int32_t height);

    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }
    bool contains(std::int32_t column, std::int32_t row) const {
        return column >= 0 && row >= 0 && column < width_ && row < height_;
    }
    // The tile at the cell, or null when the cell is empty or outside.
    Tile* at(std::int32_t column, std::int32_t row) const;
    std::shared_ptr<Tile> share(std::int32_t column, std::int32_t row) const;
    // Replaces the cell's content; returns false (and stores nothing) outside.
    bool set(std::int32_t column, std::int32_t row, std::shared_ptr<Tile> tile);

private:
    std::size_t index(std::int32_t column, std::int32_t row) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(column);
    }
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::vector<std::shared_ptr<Tile>> cells_;
};

}  // namespace quorvex
