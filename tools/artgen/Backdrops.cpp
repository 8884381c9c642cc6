/*
 * Paints the wall pictures for two room themes and adds them to the atlas group "rooms", each list
 * together with its mirrored twin. A picture starts from its theme's plain tile, panel() or
 * bricks(), and a switch on the piece number paints a motif over it. Later calls cover earlier
 * ones, so the order inside a case matters. The drawing uses fixed numbers such as 15 for the last
 * row and column, which fit a cell of 16 pixels. Irregular shapes come from noise with fixed
 * seeds.
 */
#include "artgen/Backdrops.hpp"

#include <cmath>
#include <functional>
#include <string>

#include "artgen/Noise.hpp"
#include "artgen/Shapes.hpp"
#include "rooms/WorldUnits.hpp"

namespace artgen {

namespace {

constexpr int kTile = quorvex::WorldUnits::TILE_SIZE_IN_PIXELS;  // one cell, art pixels
// Piece numbers run from 1 to this count; number 1 has no case in either theme and gives the plain
// tile.
constexpr int kPieces = 12;
constexpr int kStamps = 8;

// ---- theme 1: riveted blue-grey panels -------------------------------------

Image panel() {
    Image img(kTile, kTile);
    // Dark seams and a faint bevel: the panels read as a surface without
    // competing with what stands in front of them.
    img.fill(pal::NAVY);
    // Only the bottom and right edges get a seam, so neighbouring tiles meet in a single dark line
    // instead of two.
    img.fillRect(0, 15, kTile, 1, pal::INK);
    img.fillRect(15, 0, 1, kTile, pal::INK);
    img.dither(0, 0, 15, 1, pal::BLUE, 6);
    img.dither(0, 0, 1, 15, pal::BLUE, 6);
    img.set(0, 0, pal::BLUE);
    return img;
}

// The pipe covers columns x to x + 3 and stops at row 14, so the seam below it stays visible. Its
// collar reaches one pixel further on each side: with x = 6 it spans columns 5 to 10.
void pipeVertical(Image& img, int x) {
    img.fillRect(x, 0, 4, 15, pal::SHADOW);
    img.fillRect(x + 1, 0, 1, 15, pal::STEEL);
    img.fillRect(x + 3, 0, 1, 15, pal::INK);
    img.fillRect(x - 1, 5, 6, 2, pal::STEEL);
    img.fillRect(x - 1, 6, 6, 1, pal::SHADOW);
}

// The same pipe laid on its side: rows y to y + 3, ending at column 14 to spare the right seam,
// with the collar across columns 9 and 10.
void pipeHorizontal(Image& img, int y) {
    img.fillRect(0, y, 15, 4, pal::SHADOW);
    img.fillRect(0, y + 1, 15, 1, pal::STEEL);
    img.fillRect(0, y + 3, 15, 1, pal::INK);
    img.fillRect(9, y - 1, 2, 6, pal::STEEL);
    img.fillRect(10, y - 1, 1, 6, pal::SHADOW);
}

void rivets(Image& img) {
    for (auto [x, y] : {std::pair{3, 3}, {11, 3}, {3, 11}, {11, 11}}) {
        img.set(x, y, pal::STEEL);
        img.set(x + 1, y + 1, pal::INK);
    }
}

Image theme1Piece(int n) {
    Image img = panel();
    switch (n) {
        case 2:
            rivets(img);
            break;
        case 3:
            pipeVertical(img, 6);
            break;
        case 4:
            pipeHorizontal(img, 6);
            break;
        case 5:  // vent grille
            img.fillRect(3, 4, 10, 8, pal::INK);
            for (int y = 5; y < 11; y += 2) img.fillRect(4, y, 8, 1, pal::SHADOW);
            img.rect(2, 3, 12, 10, pal::BLUE);
            break;
        case 6:  // small window on the dark outside
            img.fillRect(3, 3, 10, 9, pal::INK);
            img.fillRect(4, 4, 8, 7, pal::DEEP_TEAL);
            img.line(5, 9, 9, 5, pal::TEAL);
            img.line(7, 9, 10, 6, pal::TEAL);
            img.rect(3, 3, 10, 9, pal::STEEL);
            img.fillRect(3, 12, 10, 1, pal::SHADOW);
            break;
        case 7:  // crack
            img.line(4, 1, 7, 6, pal::INK);
            img.line(7, 6, 6, 10, pal::INK);
            img.line(7, 6, 11, 8, pal::INK);
            img.set(8, 6, pal::BLUE);
            break;
        case 8:  // cables hanging in loops
            for (int x = 0; x < 15; ++x) {
                // Half a sine wave over columns 0 to 14: the upper cable starts at row 3, sags to
                // row 6 in the middle, where the cast cuts 3.5 down to 3, and comes back to row 3.
                const int y = 3 + static_cast<int>(3.5 * std::sin(x * 3.14159 / 14.0));
                img.set(x, y, pal::INK);
                img.set(x, y + 4, pal::DEEP_TEAL);
            }
            break;
        case 9:  // dim indicator lamps
            img.fillRect(3, 5, 10, 6, pal::INK);
            img.set(5, 7, pal::TEAL);
            img.set(8, 7, pal::CYAN);
            img.set(11, 7, pal::TEAL);
            img.fillRect(5, 9, 7, 1, pal::SHADOW);
            break;
        case 10:  // access hatch
            img.rect(3, 2, 10, 12, pal::INK);
            img.fillRect(4, 3, 8, 10, pal::BLUE);
            img.dither(4, 3, 8, 10, pal::NAVY, 10);
            img.fillRect(10, 7, 1, 3, pal::SILVER);
            break;
        case 11:  // pipe elbow into the wall
            img.fillRect(6, 0, 4, 8, pal::SHADOW);
            img.fillRect(7, 0, 1, 8, pal::STEEL);
            img.fillRect(6, 7, 9, 4, pal::SHADOW);
            img.fillRect(9, 8, 6, 1, pal::STEEL);
            img.fillRect(6, 10, 9, 1, pal::INK);
            // The upright's dark edge ends at row 6, because the level leg begins at row 7 and
            // would be cut by it.
            img.fillRect(9, 0, 1, 7, pal::INK);
            break;
        case 12:  // floor-level grating
            for (int x = 1; x < 15; x += 2) img.fillRect(x, 9, 1, 5, pal::INK);
            img.fillRect(0, 8, 15, 1, pal::STEEL);
            img.fillRect(0, 14, 15, 1, pal::SHADOW);
            break;
        default:
            break;
    }
    return img;
}

// ---- theme 2: old brick with moss ------------------------------------------

Image bricks() {
    // Rows of 3-pixel bricks on 1-pixel mortar, every other row offset by half
    // a brick; the pattern repeats every 16 pixels both ways.
    Image img(kTile, kTile);
    img.fill(pal::UMBER);
    for (int row = 0; row < 4; ++row) {
        const int y = row * 4;
        img.fillRect(0, y + 3, kTile, 1, pal::INK);
        const int off = (row % 2) * 4;
        // Upright joints fall on columns 0 and 8 in even rows, 4 and 12 in odd ones.
        for (int x = off; x < kTile + off; x += 8) img.fillRect(x % kTile, y, 1, 3, pal::INK);
        // Lighter flecks go only on the top row of a brick. In odd rows the second brick's flecks
        // run from column 13 to 18, so the modulo carries them round to columns 0 to 2 and the
        // tile joins itself without a break.
        for (int x = off + 1; x < kTile + off; x += 8)
            for (int i = 0; i < 6; ++i)
                if (noise01(x + i, y, 7) < 0.35) img.set((x + i) % kTile, y, pal::BROWN);
    }
    return img;
}

// d is the squared distance from the patch's centre, 1 at the edge of its ellipse, plus noise from
// -0.3 to 0.3. Pixels below 0.2 before noise are therefore covered and those above 0.8 stay bare,
// with a ragged border between. Green goes on after the moss, nearer the middle.
void moss(Image& img, int x, int y, int w, int h, int seed) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            const double dx = (i - x - w / 2.0) / (w / 2.0), dy = (j - y - h / 2.0) / (h / 2.0);
            const double d = dx * dx + dy * dy + noiseRange(i, j, seed, -0.3, 0.3);
            if (d < 0.5) img.set(i, j, pal::MOSS);
            if (d < 0.2 && noise01(i, j, seed + 1) < 0.4) img.set(i, j, pal::GREEN);
        }
}

void vine(Image& img, int x, int length, int seed) {
    for (int y = 0; y < length; ++y) {
        // The sway rounds to -1, 0 or 1, so the stem stays within one column of x; seed only
        // shifts the phase.
        const int xx = x + static_cast<int>(std::lround(std::sin(y * 0.7 + seed) * 1.2));
        img.set(xx, y, pal::MOSS);
        // A leaf grows on every third row, changing sides: left at row 1, right at row 4, left at
        // row 7.
        if (y % 3 == 1) img.set(xx + ((y / 3) % 2 ? 1 : -1), y, pal::GREEN);
    }
}

Image theme2Piece(int n) {
    Image img = bricks();
    switch (n) {
        case 2:
            moss(img, 1, 9, 10, 7, 3);
            break;
        case 3:
            vine(img, 8, 14, 1);
            break;
        case 4:  // missing bricks show the dark behind
            // Both holes are three rows high and begin on a course, at rows 4 and 8, so whole
            // brick heights go missing.
            img.fillRect(4, 4, 7, 3, pal::INK);
            img.fillRect(8, 8, 5, 3, pal::INK);
            img.set(5, 5, pal::SHADOW);
            break;
        case 5:  // crack through the courses
            img.line(3, 0, 6, 5, pal::INK);
            img.line(6, 5, 5, 11, pal::INK);
            img.line(6, 8, 10, 10, pal::INK);
            break;
        case 6:  // a pale stone block set in the brick
            img.fillRect(3, 4, 10, 7, pal::BROWN);
            img.fillRect(3, 4, 10, 1, pal::TAN);
            img.fillRect(3, 10, 10, 1, pal::INK);
            img.fillRect(12, 4, 1, 7, pal::INK);
            img.dither(4, 5, 8, 5, pal::UMBER, 3);
            break;
        case 7:
            moss(img, 2, -2, 12, 7, 9);
            vine(img, 4, 10, 4);
            break;
        case 8:  // small fern at the foot
            for (int i = 0; i < 4; ++i) {
                img.line(8, 15, 3 + i * 3, 9 + (i % 2) * 2, pal::MOSS);
                img.set(3 + i * 3, 9 + (i % 2) * 2, pal::GREEN);
            }
            break;
        case 9:  // iron ring bolted to the wall
            img.circle(8, 9, 3, pal::SHADOW);
            img.fillRect(7, 4, 3, 2, pal::STEEL);
            img.set(8, 4, pal::SILVER);
            break;
        case 10:  // arrow-slit window
            img.fillRect(6, 2, 4, 11, pal::INK);
            img.fillRect(7, 3, 2, 9, pal::NAVY);
            img.fillRect(5, 13, 6, 1, pal::TAN);
            img.fillRect(5, 1, 6, 1, pal::TAN);
            break;
        case 11:  // roots creeping across
            img.line(0, 12, 6, 10, pal::BROWN);
            img.line(6, 10, 15, 12, pal::BROWN);
            img.line(6, 10, 9, 7, pal::BROWN);
            img.set(9, 6, pal::MOSS);
            break;
        case 12:
            moss(img, 8, 2, 8, 6, 21);
            moss(img, 0, 10, 7, 6, 22);
            break;
        default:
            break;
    }
    return img;
}

// Decals take a backdrop cell of their own (the builder puts nothing under
// them), so each is one opaque cell with the brick behind it.
Image stamp(int n) {
    Image img = bricks();
    switch (n) {
        case 1:  // a faded poster of the hall's mascot star
            img.fillRect(2, 1, 12, 14, pal::TAN);
            img.rect(2, 1, 12, 14, pal::BROWN);
            img.fillRect(4, 3, 8, 6, pal::TEAL);
            img.set(7, 4, pal::CREAM), img.set(8, 4, pal::CREAM);
            img.fillRect(6, 5, 4, 2, pal::CREAM);
            img.set(6, 7, pal::CREAM), img.set(9, 7, pal::CREAM);
            img.fillRect(4, 11, 8, 1, pal::BROWN);
            img.fillRect(4, 13, 5, 1, pal::BROWN);
            img.set(13, 14, pal::UMBER);  // a torn corner
            break;
        case 2:  // small arched window on the night outside
            img.fillEllipse(8, 6, 6, 5, pal::TAN);
            img.fillRect(2, 6, 12, 9, pal::TAN);
            img.fillEllipse(8, 6, 4.5, 3.8, pal::NAVY);
            img.fillRect(4, 6, 8, 8, pal::NAVY);
            img.fillRect(7, 2, 2, 12, pal::BROWN);
            img.fillRect(4, 8, 8, 1, pal::BROWN);
            img.line(5, 12, 6, 10, pal::BLUE);
            img.line(10, 6, 11, 4, pal::BLUE);
            img.fillRect(1, 14, 14, 1, pal::BROWN);
            img.fillRect(1, 15, 14, 1, pal::INK);
            break;
        case 3: {  // a long crack
            int x = 7;
            for (int y = 0; y < 16; ++y) {
                // Remainders 0, 1 and 2 turn into steps of -1, 0 and 1, so the crack stays joined
                // from row to row.
                x += static_cast<int>(hash3(y, 0, 5) % 3) - 1;
                img.set(x, y, pal::INK);
                // A short branch leaves the crack at rows 3, 9 and 15; the last one puts a pixel
                // on row 16, so this relies on set() ignoring points outside the image.
                if (y % 6 == 3) img.set(x + 1, y, pal::INK), img.set(x + 2, y + 1, pal::INK);
            }
            break;
        }
        case 4:  // vent with a rusty grille
            img.fillRect(2, 3, 12, 10, pal::INK);
            for (int x = 3; x < 13; x += 2) img.fillRect(x, 4, 1, 8, pal::BRICK);
            img.rect(1, 2, 14, 12, pal::BROWN);
            break;
        case 5:  // hanging vines
            vine(img, 3, 15, 2);
            vine(img, 8, 11, 5);
            vine(img, 12, 7, 3);
            // The patch is centred on row 0, so only its lower half hangs into the cell, over the
            // tops of the vines.
            moss(img, 0, -3, 16, 6, 8);
            break;
        case 6:  // a wooden sign on two chains
            img.line(3, 0, 2, 4, pal::SHADOW);
            img.line(12, 0, 13, 4, pal::SHADOW);
            img.fillRect(1, 4, 14, 8, pal::BROWN);
            img.fillRect(1, 4, 14, 1, pal::TAN);
            img.fillRect(1, 11, 14, 1, pal::INK);
            for (int x = 3; x < 13; x += 3) img.fillRect(x, 6, 2, 4, pal::UMBER);
            break;
        case 7: {  // a wall lantern, glowing softly (scenery: a cool glow)
            // The glow is painted on its own image and laid over the bricks before the lantern,
            // whose body then covers its middle.
            Image glow(kTile, kTile);
            glowUnder(glow, 8, 8, 7, pal::TEAL, 70);
            img.blit(glow, 0, 0);
            img.fillRect(6, 4, 5, 8, pal::INK);
            img.fillRect(7, 5, 3, 6, pal::CYAN);
            img.set(8, 6, pal::WHITE);
            img.fillRect(5, 3, 7, 1, pal::SHADOW);
            img.fillRect(5, 12, 7, 1, pal::SHADOW);
            img.fillRect(8, 1, 1, 2, pal::SHADOW);
            break;
        }
        default:  // 8: a clock that stopped long ago
            img.fillCircle(8, 8, 6.5, pal::BROWN);
            img.fillCircle(8, 8, 5.5, pal::TAN);
            img.line(8, 8, 8, 4, pal::INK);
            img.line(8, 8, 11, 9, pal::INK);
            img.set(8, 8, pal::UMBER);
            break;
    }
    return img;
}

std::vector<Frame> named(const std::string& prefix, int count,
                         const std::function<Image(int)>& draw) {
    std::vector<Frame> out;
    // Numbers start at 1 to match the switches, so piece n sits at index n - 1. The pivot is the
    // top-left corner, which mirroring turns into the top-right one.
    for (int n = 1; n <= count; ++n) out.push_back({draw(n), 0, 0, prefix + std::to_string(n)});
    return out;
}

void addWithMirror(AtlasGroup& g, const std::string& list, const std::string& flippedList,
                   std::vector<Frame> frames) {
    // The mirror must be made before the move, which empties the vector; the other way round
    // frames() would get an empty list and throw.
    g.frames(flippedList, mirrored(frames));
    g.frames(list, std::move(frames));
}

}  // namespace

// Can run only once per atlas, since a second call would add the same list names to the group,
// which throws.
void drawBackdrops(AtlasBuilder& atlas) {
    auto& g = atlas.group("rooms");
    // Theme 1 is looked up by number; the names only help reviewers.
    addWithMirror(g, "controller.backgroundSprites", "controller.backgroundFlippedSprites",
                  named("back_", kPieces, theme1Piece));
    addWithMirror(g, "controller.background2Sprites", "controller.background2FlippedSprites",
                  named("b2_", kPieces, theme2Piece));
    addWithMirror(g, "controller.background2StampsSprites",
                  "controller.background2StampsFlippedSprites", named("b2_stamp_", kStamps, stamp));
}

}  // namespace artgen
