/*
 * Fills a back layer in two passes: first plain and varied pieces cell by cell, then, in theme 2,
 * the decals on top. Each choice hashes the room name and a position, with a different salt per
 * question so that the answers do not follow one another. Changing a salt or the hash changes the
 * look of existing rooms.
 */
#include "levels/Backdrop.hpp"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace levels {

namespace {

// One cell in this many shows a variation of the plain piece.
constexpr std::uint32_t VARIATION_ODDS = 6;
// Decals per theme-2 room, kept apart so they read as single details.
constexpr int STAMPS_PER_ROOM = 3;
constexpr int STAMP_SPACING = 5;      // cells between decals, either axis
constexpr int VISIBLE_FIRST_ROW = 6;  // rows shown at the reference view
constexpr int VISIBLE_LAST_ROW = 24;  // last row a 2x2 decal may start in

// An FNV-1a style hash with a final mix, needed because callers keep only small remainders. The
// cast to an unsigned byte gives the same value whether char is signed or not.
std::uint32_t hash(const std::string& name, int x, int y, std::uint32_t salt) {
    std::uint32_t h = 2166136261u ^ salt;
    for (const char c : name) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
    for (const int v : {x, y}) h = (h ^ static_cast<std::uint32_t>(v + 1)) * 16777619u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}

}  // namespace

std::string Backdrop::pieceName(int theme, int number) {
    return (theme == 2 ? "b2_" : "back_") + std::to_string(number);
}

std::string Backdrop::stampName(int number) { return "b2_stamp_" + std::to_string(number); }

void Backdrop::fill(CompiledLevel::Layer& back, int theme, const std::string& roomName,
                    const std::function<bool(int, int)>& wanted,
                    const std::function<bool(int, int)>& open) {
    const std::string plain = pieceName(theme, 1);
    auto at = [&](int x, int y) -> const std::string& { return back[CompiledLevel::index(x, y)]; };
    for (int y = 0; y < ROOM_H; ++y) {
        for (int x = 0; x < ROOM_W; ++x) {
            std::string& cell = back[CompiledLevel::index(x, y)];
            if (!cell.empty() || !wanted(x, y)) continue;
            cell = plain;
            if (hash(roomName, x, y, 1) % VARIATION_ODDS != 0) continue;
            // The remainder by 11 is 0 to 10, so the variation is 2 to 12 and never the plain
            // piece 1.
            const std::string varied =
                pieceName(theme, 2 + int(hash(roomName, x, y, 2) % (PIECE_COUNT - 1)));
            // The left and upper cells are already settled in this scan order, so checking these
            // two covers all four sides.
            const bool repeats =
                (x > 0 && at(x - 1, y) == varied) || (y > 0 && at(x, y - 1) == varied);
            if (!repeats) cell = varied;
        }
    }
    if (theme != 2) return;
    std::vector<GridPoint> placed;
    // The attempt limit ends the loop in rooms with little open wall, which then get fewer decals.
    for (std::uint32_t attempt = 0; attempt < 200 && int(placed.size()) < STAMPS_PER_ROOM;
         ++attempt) {
        // The last column is left out because a decal is two cells wide.
        const int x = int(hash(roomName, int(attempt), 0, 3) % (ROOM_W - 1));
        const int y = VISIBLE_FIRST_ROW + int(hash(roomName, int(attempt), 0, 4) %
                                              (VISIBLE_LAST_ROW - VISIBLE_FIRST_ROW + 1));
        bool fits = true;
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx)
                fits = fits && open(x + dx, y + dy) && wanted(x + dx, y + dy);
        // Distance on one axis is enough: beside a decal at (10,8), (12,13) fits and (12,12) does
        // not.
        for (const GridPoint p : placed)
            fits =
                fits && (std::abs(p.x - x) >= STAMP_SPACING || std::abs(p.y - y) >= STAMP_SPACING);
        if (!fits) continue;
        back[CompiledLevel::index(x, y)] =
            stampName(1 + int(hash(roomName, x, y, 5) % STAMP_COUNT));
        placed.push_back({x, y});
    }
}

}  // namespace levels
