/*
 * Assembles a sample room from finished atlas frames, so that tiles and objects can be judged
 * together, and saves it as PNG files. write() renders both themes, plain and mirrored, through
 * render() and room(). room() paints the background of all cells first, then walls and objects
 * cell by cell, looking up frames by name in the atlas, which it only reads. The atlas must
 * therefore be filled before a preview is made.
 */
#include "artgen/RoomPreview.hpp"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "artgen/Noise.hpp"
#include "artgen/PngFile.hpp"
#include "rooms/WorldUnits.hpp"

namespace artgen {

namespace {

constexpr int kTile = quorvex::WorldUnits::TILE_SIZE_IN_PIXELS;  // one cell, art pixels
constexpr int kCols = quorvex::WorldUnits::ROOM_WIDTH_IN_TILES, kRows = 20;

// '#' wall; letters place a sprite or the first frame of a list on the cell.
constexpr std::array<std::string_view, kRows> kLayout = {
    "##############", "#............#", "#..i.....c...#", "#............#", "#.....###....#",
    "#............#", "..........M..#", "...........T.#", "####.....#####", "#.......#....#",
    "#...##..#..s.#", "#...##.......#", "#.........d..#", "#C..........##", "#####..x..####",
    "#.e.........##", "#..o..^^..S..#", "####....######", "#..h....b..L..", "##############",
};

// dx, dy: where the object's own creation step moves it from the cell's
// top-left corner, in pixels (right, down).
struct Placed {
    char key;
    const char* name;
    bool list;
    int dx = 0, dy = 0;
};
// A key may occur more than once: all its entries are drawn in table order, so for 'i' the icicle
// lies over its wall piece.
constexpr Placed kPlaced[] = {
    {'c', "camera.animSprites", true},
    {'M', "moving_tile", false, 8, 8},
    {'T', "tile_cannon_0.animSprites", true},
    {'s', "spring_tile.animSprites", true},
    {'d', "tile_door.animSprites", true},
    {'C', "coin.animSprites", true, 8, 4},
    {'x', "tile_crumble.animSprites", true},
    {'o', "mine.animSprites", true},
    {'^', "spikes_0", false},
    {'S', "squash_block1", false, 8, 8},
    {'i', "icicle_wall", false},
    {'i', "icicle.animWarningSprites", true, 0, 5},
    {'e', "enemy1.animSprites1", true, 8, 8},
    {'h', "hopper.idleSprites", true, 8, 8},
    {'b', "spike_ball.sprites", true, 16, 8},
    {'L', "wall_laser.sprites", true, 8, 8},
};

// Searches the groups in order and returns the first match, or null if there is none. The pointer
// refers into the atlas. A frame list found here must not be empty, since its first frame is
// taken.
const Frame* findFrame(const AtlasBuilder& atlas, std::string_view name, bool list) {
    for (const auto& [g, group] : atlas.groups()) {
        if (list) {
            auto it = group.frameLists().find(std::string(name));
            if (it != group.frameLists().end()) return &it->second.front();
        } else {
            auto it = group.sprites().find(std::string(name));
            if (it != group.sprites().end()) return &it->second;
        }
    }
    return nullptr;
}

// Unlike findFrame, this throws when the name is unknown, because a room cannot be drawn without
// its background and walls.
const std::vector<Frame>& list(const AtlasBuilder& atlas, const std::string& name) {
    for (const auto& [g, group] : atlas.groups()) {
        auto it = group.frameLists().find(name);
        if (it != group.frameLists().end()) return it->second;
    }
    throw std::runtime_error("room preview needs frame list " + name);
}

// Places the frame so that its pivot falls on the given point; fractions of the pivot are dropped.
void drawAt(Image& img, const Frame& f, int cellX, int cellY) {
    img.blit(f.image, cellX - static_cast<int>(f.pivotX), cellY - static_cast<int>(f.pivotY));
}

Image room(const AtlasBuilder& atlas, int theme, bool mirrored) {
    Image img(kCols * kTile, kRows * kTile);
    // Reads the layout by screen column, flipping it for a mirrored room. Places outside the room
    // count as wall, so walls at the border see solid neighbours.
    auto cell = [&](int x, int y) -> char {
        if (y < 0 || y >= kRows || x < 0 || x >= kCols) return '#';
        const auto& row = kLayout[y];
        const int col = mirrored ? kCols - 1 - x : x;
        return col < static_cast<int>(row.size()) ? row[col] : '#';
    };
    auto isWall = [&](int x, int y) { return cell(x, y) == '#'; };
    // Piece numbers come from the layout as written; a mirrored room shows the
    // same numbers from the mirrored list.
    auto isLayoutWall = [&](int x, int y) { return cell(mirrored ? kCols - 1 - x : x, y) == '#'; };
    const auto& back = theme == 2 ? list(atlas, mirrored ? "controller.background2FlippedSprites"
                                                         : "controller.background2Sprites")
                                  : list(atlas, mirrored ? "controller.backgroundFlippedSprites"
                                                         : "controller.backgroundSprites");
    const auto& walls =
        list(atlas, mirrored ? "controller.tileFlippedSprites" : "controller.tileSprites");
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kCols; ++x) {
            // Mostly the plain piece, with variations sprinkled in as the level
            // compiler does.
            const int layoutX = mirrored ? kCols - 1 - x : x;
            // About three cells in four get piece 0; the others get one from 1 to size - 1, so the
            // list needs at least two pieces. Using the layout column gives a mirrored room the
            // same choices.
            const int piece = noise01(layoutX, y, theme) < 0.75
                                  ? 0
                                  : 1 + hash3(layoutX, y, 3) % (back.size() - 1);
            drawAt(img, back[piece], x * kTile + (mirrored ? kTile : 0), y * kTile);
        }
    // A separate pass, because objects can reach beyond their cell and would be painted over by
    // the background of the next ones.
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kCols; ++x) {
            // In a mirrored room the anchor is the right edge of the cell, and dx is subtracted
            // further down. An offset of 8 is thus measured from the opposite side.
            const int px = x * kTile + (mirrored ? kTile : 0), py = y * kTile;
            if (isWall(x, y)) {
                const int layoutX = mirrored ? kCols - 1 - x : x;
                // pieceFor counts from 1, the list from 0.
                drawAt(img, walls[RoomPreview::pieceFor(layoutX, y, isLayoutWall) - 1], px, py);
                continue;
            }
            for (const auto& p : kPlaced) {
                if (p.key != cell(x, y)) continue;
                // An object whose art is not in the atlas is simply left out of the picture.
                if (const Frame* f = findFrame(atlas, p.name, p.list)) {
                    drawAt(img, mirrored ? artgen::mirrored(*f) : *f,
                           mirrored ? px - p.dx : px + p.dx, py + p.dy);
                }
            }
        }
    return img;
}

}  // namespace

Image RoomPreview::render(const AtlasBuilder& atlas, int theme, bool mirrored) {
    return room(atlas, theme, mirrored);
}

// Produces four files, for example "room-preview-theme2-mirrored.png". Scales below 1 are treated
// as 1. An exception from rendering or writing ends the loop, leaving the files already written.
void RoomPreview::write(const AtlasBuilder& atlas, const std::filesystem::path& dir, int scale) {
    const int s = std::max(scale, 1);
    for (int theme : {1, 2})
        for (bool m : {false, true}) {
            const std::string name =
                "room-preview-theme" + std::to_string(theme) + (m ? "-mirrored" : "") + ".png";
            writePng(dir / name, render(atlas, theme, m).enlarged(s));
        }
}

}  // namespace artgen
