#pragma once
#include <filesystem>

#include "artgen/AtlasBuilder.hpp"

namespace artgen {

// A sample room drawn from the generated pieces in both themes, plain and
// mirrored, written beside the contact sheets: the quickest way to see that
// wall pieces join, backdrops tile and objects sit on their cells.
class RoomPreview {
public:
    static Image render(const AtlasBuilder& atlas, int theme, bool mirrored);
    // room-preview-theme1.png, room-preview-theme1-mirrored.png and the same for theme 2.
    static void write(const AtlasBuilder& atlas, const std::filesystem::path& dir, int scale);

    // The piece number (1..31) of a wall cell from its neighbours, by the
    // level tools' auto-tiling rule; cells outside the grid count as walls.
    template <class IsWall>
    static int pieceFor(int x, int y, IsWall isWall) {
        const int orth = (isWall(x, y - 1) ? 1 : 0) | (isWall(x + 1, y) ? 2 : 0) |
                         (isWall(x, y + 1) ? 4 : 0) | (isWall(x - 1, y) ? 8 : 0);
        if (orth < 15) return 1 + orth;
        const int diag = (isWall(x - 1, y - 1) ? 0 : 1) | (isWall(x + 1, y - 1) ? 0 : 2) |
                         (isWall(x + 1, y + 1) ? 0 : 4) | (isWall(x - 1, y + 1) ? 0 : 8);
        return 16 + diag;
    }
};

}  // namespace artgen
