#include "levels/CellMap.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "rooms/TileVocabulary.hpp"

namespace levels {

namespace {

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

bool CellMap::present(const quorvex::Tile& tile, bool hard, bool tileLayer) {
    if (tile.hard && !hard) return false;
    return !(hard && tileLayer && tile.isUnderHardTile);
}

bool CellMap::isPathFollower(std::string_view name) {
    return startsWith(name, "moving_tile") || startsWith(name, "squash_block") ||
           startsWith(name, "squash_laser") || name == "wall_laser" || name == "enemy1" || name == "hopper";
}

bool CellMap::isStaticHazard(std::string_view name) {
    return name == "spikes_0" || name == "trap_spikes" || name == "mine" || name == "icicle";
}

bool CellMap::isSolidObject(std::string_view name) {
    return name == "tile_door" || name == quorvex::TileVocabulary::DOOR_COLLIDER || name == "tile_cannon_0" ||
           name == "tile_crumble" || startsWith(name, "spikeball_tunnel") || startsWith(name, "extra_tile");
}

CellMap::CellMap(const quorvex::RoomData& room, bool hard) {
    for (int y = 0; y < ROOM_H; ++y) {
        for (int x = 0; x < ROOM_W; ++x) {
            Cell& cell = cells_[y * ROOM_W + x];
            if (const quorvex::Tile* t = room.tGrid.at(x, y); t && present(*t, hard, true)) {
                if (t->variant == quorvex::Tile::PLAIN_WALL || isSolidObject(t->tileName)) cell = Cell::WALL;
                else if (t->tileName == "spring_tile") cell = Cell::SPRING;
                else if (startsWith(t->tileName, "warp_pipe")) cell = Cell::WARP;
                else if (isStaticHazard(t->tileName)) cell = Cell::HAZARD;
                if (cell == Cell::WARP) {
                    const int px = int(t->connection.x), py = int(t->connection.y);
                    const quorvex::Tile* partner = room.tGrid.at(px, py);
                    warps_.push_back({{x, y}, {px, py}, partner ? partner->rotation : 0});
                }
            }
            if (const quorvex::Tile* a = room.aGrid.at(x, y); a && present(*a, hard, false)) {
                if (isStaticHazard(a->tileName)) cell = Cell::HAZARD;
                else if (a->tileName == "icicle_wall" && cell == Cell::OPEN) cell = Cell::WALL;
                else if (a->tileName == "cloud_platform" && cell == Cell::OPEN) cell = Cell::PLATFORM;
            }
        }
    }
    for (int y = 0; y < ROOM_H; ++y)
        for (int x = 0; x < ROOM_W; ++x)
            if (const quorvex::Tile* a = room.aGrid.at(x, y);
                a && present(*a, hard, false) && startsWith(a->tileName, "moving_tile"))
                markTrack(a->pathPoints);
}

// A moving platform may be anywhere on its track, and a runner can turn back
// and forth until it comes: the model lets it stand on every track cell.
void CellMap::markTrack(const std::vector<engine::Vec2>& points) {
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const engine::Vec2 a = points[i], b = points[i + 1];
        const int steps = int(std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y)));
        for (int s = 0; s <= steps; ++s) {
            const float f = steps == 0 ? 0.f : float(s) / float(steps);
            const int x = int(std::lround(a.x + (b.x - a.x) * f)), y = int(std::lround(a.y + (b.y - a.y) * f));
            if (x < 0 || y < 0 || x >= ROOM_W || y >= ROOM_H) continue;
            Cell& cell = cells_[y * ROOM_W + x];
            if (cell == Cell::OPEN) cell = Cell::PLATFORM;
        }
    }
}

Cell CellMap::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= ROOM_W || y >= ROOM_H) return Cell::OPEN;
    return cells_[y * ROOM_W + x];
}

}  // namespace levels
