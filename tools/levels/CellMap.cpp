#include "levels/CellMap.hpp"

#include <algorithm>
#include <cmath>

#include "levels/ObjectKind.hpp"

namespace levels {

namespace {

// What an object that stays put makes of its cell. A moving one leaves it
// open (moving platforms lay their track separately).
Cell cellOf(const ObjectKind& kind) {
    if (kind.moves()) return Cell::OPEN;
    if (kind.warps()) return Cell::WARP;
    if (kind.throws()) return Cell::SPRING;
    if (kind.kills()) return Cell::HAZARD;
    if (kind.oneWay()) return Cell::PLATFORM;
    if (kind.solid()) return Cell::WALL;
    return Cell::OPEN;
}

// Something to stand on that travels along its path.
bool isMovingPlatform(const ObjectKind& kind) {
    return kind.followsPath() && kind.solid() && !kind.kills();
}

// The cells that make an object taller (a door's collider cells) keep the
// object's own position: they are what the object there is.
const quorvex::Tile& ownerOf(const quorvex::TileGrid& grid, const quorvex::Tile& tile) {
    const quorvex::Tile* owner = grid.at(tile.gridX, -tile.gridY);
    return owner ? *owner : tile;
}

}  // namespace

bool CellMap::present(const quorvex::Tile& tile, bool hard, bool tileLayer) {
    if (tile.hard && !hard) return false;
    return !(hard && tileLayer && tile.isUnderHardTile);
}

CellMap::CellMap(const quorvex::RoomData& room, bool hard) {
    for (int y = 0; y < ROOM_H; ++y) {
        for (int x = 0; x < ROOM_W; ++x) {
            Cell& cell = cells_[y * ROOM_W + x];
            if (const quorvex::Tile* t = room.tGrid.at(x, y); t && present(*t, hard, true)) {
                const ObjectKind kind(ownerOf(room.tGrid, *t));
                cell = !kind.known() && t->variant == quorvex::Tile::PLAIN_WALL ? Cell::WALL
                                                                                : cellOf(kind);
                if (cell == Cell::WARP) {
                    const int px = int(t->connection.x), py = int(t->connection.y);
                    const quorvex::Tile* partner = room.tGrid.at(px, py);
                    warps_.push_back({{x, y}, {px, py}, partner ? partner->rotation : 0});
                }
            }
            if (const quorvex::Tile* a = room.aGrid.at(x, y); a && present(*a, hard, false)) {
                // Hazards win over the tile layer; the rest only fills open
                // cells. Pipes are linked through the tile layer only.
                const Cell c = cellOf(ObjectKind(*a));
                if (c == Cell::HAZARD || (cell == Cell::OPEN && c != Cell::WARP)) cell = c;
            }
        }
    }
    for (int y = 0; y < ROOM_H; ++y)
        for (int x = 0; x < ROOM_W; ++x)
            if (const quorvex::Tile* a = room.aGrid.at(x, y);
                a && present(*a, hard, false) && isMovingPlatform(ObjectKind(*a)))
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
            const int x = int(std::lround(a.x + (b.x - a.x) * f)),
                      y = int(std::lround(a.y + (b.y - a.y) * f));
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
