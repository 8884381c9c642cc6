#pragma once
#include <array>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "rooms/WorldUnits.hpp"

namespace levels {

// Size every layout has; the game's builder requires it.
constexpr int ROOM_W = quorvex::WorldUnits::ROOM_WIDTH_IN_TILES;
constexpr int ROOM_H = quorvex::WorldUnits::ROOM_HEIGHT_IN_TILES;

// One grid of an authored layout: ROOM_H rows of ROOM_W characters, '.' empty,
// with the file line of each row for error messages.
struct CharGrid {
    std::array<std::string, ROOM_H> rows;
    std::array<int, ROOM_H> lines{};
    bool present() const { return lines[0] != 0; }
    char at(int x, int y) const { return rows[y][x]; }
};

struct GridPoint {
    int x = 0, y = 0;  // column, row counted downwards
    friend bool operator==(GridPoint, GridPoint) = default;
};

struct SourcePath {
    GridPoint owner;  // the active-layer cell the path belongs to
    std::vector<GridPoint> points;
    int line = 0;
};

struct SourceConn {
    GridPoint a, b;
    int line = 0;
};

// A layout as authored in a ".room" file, before the legends are applied.
struct RoomSource {
    std::filesystem::path file;
    std::string name;  // file stem: the catalogue name
    int difficulty1 = -1, difficulty2 = -1;
    int theme = 0;
    std::map<char, std::string> legend;  // the file's own legend lines
    std::map<char, int> legendLine;
    CharGrid tiles, active, flags, back;  // back is optional
    std::vector<SourcePath> paths;
    std::vector<SourceConn> conns;
};

// Thrown for anything wrong in a source file; the text starts "file:line:".
class SourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a ".room" file. Every error names the file and the line.
RoomSource parseRoomSource(const std::filesystem::path& file);
RoomSource parseRoomSource(const std::string& text, const std::filesystem::path& file);

}  // namespace levels
