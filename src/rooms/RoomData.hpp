#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rooms/PossibleExits.hpp"
#include "rooms/Tile.hpp"
#include "rooms/TileGrid.hpp"

namespace quorvex {

struct TileKind;

// One room layout, read once from its level file ("levels/room_" + name) and
// never changed afterwards except for the tiles' `go` fields.
//
// The reader never throws and never writes outside a grid. Whatever is wrong
// with a file (missing, not XML, no "level" element, bad numbers, unknown tile
// names, more entries than cells, "path"/"conn" outside the grid, ...) is
// written to the debug log as one line per problem, starting with the
// resource path, and the rest of the file is still read where that is
// possible. Tools (the level checker) capture those lines with
// engine::Log::Capture.
//
// Move-only: the grids and the crushing-block lists share their tiles, so a
// copy would alias them.
class RoomData {
public:
    static constexpr std::string_view LEVEL_PATH_PREFIX = "levels/room_";
    // A layout's own limits: real files are under 2 KB and paths have a few
    // points; anything far beyond is damage or an attack, not a room.
    static constexpr std::size_t MAX_FILE_BYTES = 64 * 1024;
    static constexpr std::size_t MAX_PATH_POINTS = 32;

    TileGrid bGrid;  // backdrop pieces
    TileGrid tGrid;  // walls and objects set into them
    TileGrid aGrid;  // objects in front of the walls; paths, groups, hard-only cells
    std::int32_t w = 0;
    std::int32_t h = 0;
    std::string roomName;
    std::int32_t difficulty1 = 1;
    std::int32_t difficulty2 = 2;                          // equal to difficulty1: one version only
    std::int32_t theme = 1;                                // 1 or 2
    std::vector<PossibleExits> exits;                      // in the order their markers were read
    std::vector<std::shared_ptr<Tile>> squashBlockTiles;   // reading order
    std::vector<std::shared_ptr<Tile>> squashBlockLasers;  // reading order
    // Why the file could not be read at all (the layout is empty); empty if it was.
    std::string failure;

    RoomData() = default;
    RoomData(RoomData&&) = default;
    RoomData& operator=(RoomData&&) = default;
    RoomData(const RoomData&) = delete;
    RoomData& operator=(const RoomData&) = delete;

    // A layout with the defaults, read from "levels/room_" + name.
    static RoomData create(std::string_view name);
    void init(std::string_view levelName);
    // Reads the level file at a resource path.
    void readLevelXml(std::string_view levelName);
    // Decodes one layer's text into `tileGrid`; null for the flag layer, which
    // holds only markers.
    void readLayerXml(std::string_view layerXml, TileGrid* tileGrid);
    // Stores one cell; `y` is the non-positive row number.
    void storeTile(std::string_view tileName, std::int32_t x, std::int32_t y, std::int32_t r,
                   bool flippedX, TileGrid* tileGrid);
    // Appends the points of a "pts" text ("[3,5]>[3,12]") to `t`.
    void processPathPoints(std::string_view str, Tile& t);

    // Why the game cannot play this layout (not read, not 14 x 32, no exit;
    // for the start room also no "character" cell), naming the file; none
    // when it can.
    std::optional<std::string> playProblem(bool needsCharacter = false) const;

    // The exit as seen in the mirrored room.
    static PossibleExits getFlippedX(PossibleExits exit);

private:
    void report(std::string_view problem) const;
    // A report that leaves the layout unread.
    void fail(std::string_view problem);
    std::string_view layerNameOf(const TileGrid* grid) const;
    // The tile of `grid` at a cell given as attribute texts; null, after a
    // report, when the numbers are bad, the cell lies outside or is empty.
    Tile* linkedCell(std::string_view element, std::string_view x, std::string_view row,
                     const TileGrid& grid) const;
    void readPath(std::string_view x, std::string_view row, std::string_view pts);
    void readConnection(std::string_view sx, std::string_view sy, std::string_view mx,
                        std::string_view my);
    // storeTile with the name already looked up.
    void store(const TileKind* kind, const engine::ObjectTemplate* type, std::string_view tileName,
               std::int32_t x, std::int32_t y, std::int32_t r, bool flippedX, TileGrid* tileGrid);
    void addExit(std::int32_t x, std::int32_t row);
    void copyGroupPaths();
    void markSolidTiles();

    std::string source_;  // resource path being read, for the log
    bool exitRepeatReported_ = false;
};

}  // namespace quorvex
