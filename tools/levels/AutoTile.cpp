/*
 * Numbers a wall piece by its neighbours: 1 to 15 while an orthogonal side is open, 16 to 31 by
 * the open diagonals.
 */
#include "levels/AutoTile.hpp"

namespace levels {

namespace {
constexpr int ALL_SIDES = 15;
constexpr int FIRST_ENCLOSED_PIECE = 16;
}  // namespace

int AutoTile::piece(int x, int y, const std::function<bool(int, int)>& isWall) {
    const int orth = (isWall(x, y - 1) ? 1 : 0) | (isWall(x + 1, y) ? 2 : 0) |
                     (isWall(x, y + 1) ? 4 : 0) | (isWall(x - 1, y) ? 8 : 0);
    // Walls above and right only: 1 | 2 = 3, piece 4.
    if (orth < ALL_SIDES) return 1 + orth;
    const int diag = (isWall(x - 1, y - 1) ? 0 : 1) | (isWall(x + 1, y - 1) ? 0 : 2) |
                     (isWall(x + 1, y + 1) ? 0 : 4) | (isWall(x - 1, y + 1) ? 0 : 8);
    return FIRST_ENCLOSED_PIECE + diag;
}

}  // namespace levels
