#pragma once
#include <functional>

namespace levels {

// Wall piece numbers shared with the art generator: 31 pieces chosen from
// the four orthogonal neighbours, and for fully enclosed cells from the four
// diagonal ones.
class AutoTile {
public:
    static constexpr int PIECE_COUNT = 31;
    // `isWall(x, y)` must answer true for cells outside the room.
    static int piece(int x, int y, const std::function<bool(int, int)>& isWall);
};

}  // namespace levels
