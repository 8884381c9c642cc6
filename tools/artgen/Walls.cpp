#include "artgen/Walls.hpp"

#include "rooms/WorldUnits.hpp"

namespace artgen {

namespace {

constexpr int kTile = quorvex::WorldUnits::TILE_SIZE_IN_PIXELS;  // one cell, art pixels
constexpr int kPieces = 31;

// Which sides of a wall piece touch open space, decoded from its number
// (1..31) by the level tools' auto-tiling rule.
struct WallSides {
    bool openUp = false, openRight = false, openDown = false, openLeft = false;
    // Inner corners: the diagonal neighbour is open while both sides are wall.
    bool notchUpLeft = false, notchUpRight = false, notchDownRight = false, notchDownLeft = false;
};

WallSides wallSides(int piece) {
    WallSides s;
    if (piece <= 15) {
        const int walls = piece - 1;  // up 1, right 2, down 4, left 8
        s.openUp = !(walls & 1);
        s.openRight = !(walls & 2);
        s.openDown = !(walls & 4);
        s.openLeft = !(walls & 8);
    } else {
        const int open = piece - 16;  // up-left 1, up-right 2, down-right 4, down-left 8
        s.notchUpLeft = open & 1;
        s.notchUpRight = open & 2;
        s.notchDownRight = open & 4;
        s.notchDownLeft = open & 8;
    }
    return s;
}

// Two rows of riveted plates, offset by half a plate, in low-contrast steel,
// periodic in 16 pixels so that a large wall mass reads as one calm surface.
Image wallFill() {
    Image img(kTile, kTile);
    img.fill(pal::STEEL);
    img.fillRect(0, 7, kTile, 1, pal::SHADOW);
    img.fillRect(0, 15, kTile, 1, pal::SHADOW);
    img.fillRect(3, 0, 1, 7, pal::SHADOW);
    img.fillRect(11, 8, 1, 7, pal::SHADOW);
    img.fillRect(4, 0, 1, 7, pal::SILVER);
    img.fillRect(12, 8, 1, 7, pal::SILVER);
    for (auto [x, y] : {std::pair{6, 2}, {13, 4}, {1, 10}, {8, 12}}) {
        img.set(x, y, pal::SILVER);
        img.set(x + 1, y + 1, pal::SHADOW);
    }
    return img;
}

Image wallPiece(int piece) {
    const WallSides s = wallSides(piece);
    Image img = wallFill();
    const int last = kTile - 1;
    // Exposed faces: a bright lip on top (what the character runs on), light
    // on the left, shade on the right and below, then the dark outline.
    if (s.openUp) {
        img.fillRect(0, 1, kTile, 1, pal::WHITE);
        img.fillRect(0, 2, kTile, 1, pal::SILVER);
        img.fillRect(0, 0, kTile, 1, pal::INK);
    }
    if (s.openDown) {
        img.fillRect(0, last - 1, kTile, 1, pal::SHADOW);
        img.fillRect(0, last, kTile, 1, pal::INK);
    }
    if (s.openLeft) {
        img.fillRect(1, s.openUp ? 1 : 0, 1, kTile, pal::SILVER);
        img.fillRect(0, 0, 1, kTile, pal::INK);
    }
    if (s.openRight) {
        img.fillRect(last - 1, s.openUp ? 2 : 0, 1, kTile, pal::SHADOW);
        img.fillRect(last, 0, 1, kTile, pal::INK);
    }
    if (s.openUp)
        img.fillRect(s.openLeft ? 1 : 0, 1, kTile - s.openLeft - s.openRight, 1, pal::WHITE);
    if (s.openDown)
        img.fillRect(s.openLeft ? 1 : 0, last, kTile - s.openLeft - s.openRight, 1, pal::INK);
    // Outer corners are rounded by one pixel.
    auto corner = [&](bool a, bool b, int x, int y, int dx, int dy) {
        if (!a || !b) return;
        img.set(x, y, pal::CLEAR);
        img.set(x + dx, y + dy, pal::INK);
    };
    corner(s.openUp, s.openLeft, 0, 0, 1, 1);
    corner(s.openUp, s.openRight, last, 0, -1, 1);
    corner(s.openDown, s.openLeft, 0, last, 1, -1);
    corner(s.openDown, s.openRight, last, last, -1, -1);
    // Inner corners: the tip of the neighbouring faces' outline and lip.
    auto notch = [&](bool on, int x, int y, int dx, int dy, bool upper) {
        if (!on) return;
        img.set(x, y, pal::INK);
        img.set(x + dx, y, upper ? pal::WHITE : pal::SHADOW);
        img.set(x, y + dy, dx > 0 ? pal::SILVER : pal::SHADOW);
        img.set(x + dx, y + dy, upper ? pal::SILVER : pal::SHADOW);
    };
    notch(s.notchUpLeft, 0, 0, 1, 1, true);
    notch(s.notchUpRight, last, 0, -1, 1, true);
    notch(s.notchDownRight, last, last, -1, -1, false);
    notch(s.notchDownLeft, 0, last, 1, -1, false);
    return img;
}

}  // namespace

void drawWalls(AtlasBuilder& atlas) {
    std::vector<Frame> pieces;
    for (int piece = 1; piece <= kPieces; ++piece) pieces.push_back({wallPiece(piece), 0, 0, {}});
    auto& rooms = atlas.group("rooms");
    rooms.frames("controller.tileFlippedSprites", mirrored(pieces));
    rooms.frames("controller.tileSprites", std::move(pieces));
}

}  // namespace artgen
