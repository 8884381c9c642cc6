#pragma once
#include <array>
#include <string>
#include <vector>

#include "levels/RoomSource.hpp"

namespace levels {

// A layout after the legends, auto-tiling and backdrop: each layer as the
// layer-text entry of every cell ("" = empty), row by row from the top-left.
struct CompiledLevel {
    using Layer = std::array<std::string, ROOM_W * ROOM_H>;
    int difficulty1 = 0, difficulty2 = 0;
    int theme = 1;
    Layer back, tiles, active, flags;
    std::vector<SourcePath> paths;
    std::vector<SourceConn> conns;

    static constexpr int index(int x, int y) { return y * ROOM_W + x; }
};

// Turns an authored layout into the shipped form; throws SourceError naming
// the file, line and cell for anything the game could not read as meant.
CompiledLevel compileLevel(const RoomSource& source);

// The level file the game reads (the "level" element with its layers, paths
// and connections).
std::string toLevelXml(const CompiledLevel& level);

}  // namespace levels
