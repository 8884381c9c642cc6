/*
 * Draws the small room objects from shapes and code alone and files them in the "rooms" atlas
 * group. For each object a still function paints one pose from a parameter such as turn, plate
 * height or shutter length, and a frame function steps that parameter through the animation; the
 * blocks and the cloud have a single pose. drawPickups then attaches pivots, centring the coin and
 * anchoring the cell-sized objects with atCell. Within a still, paint order matters, as later
 * shapes cover earlier ones and outlines come last where they must enclose the whole figure.
 */
#include "artgen/Pickups.hpp"

#include <cmath>
#include <numbers>

#include "artgen/Frames.hpp"
#include "artgen/Noise.hpp"
#include "artgen/Particles.hpp"
#include "artgen/Shapes.hpp"
#include "rooms/WorldUnits.hpp"

namespace artgen {

namespace {

constexpr int kTile = quorvex::WorldUnits::TILE_SIZE_IN_PIXELS;  // one cell, art pixels
constexpr double kPi = std::numbers::pi;

// ---- coin ----------------------------------------------------------------------

constexpr int kCoinFrames = 29;
constexpr int kCoinSize = 14;
// The coin jumps 16 pixels down after its first sparkle frame; the later
// sparkle frames are lifted by as much so the sparkle stays where the coin was.
constexpr int kCollectDrop = 16;

// One pose of the spinning coin. The angle runs through a full turn in kCoinFrames steps, so the
// last frame leads into the first without repeating it. The 10 pixel face in a 14 pixel canvas
// leaves room for the rim and outline.
Image coinFace(int frame) {
    const double a = 2 * kPi * frame / kCoinFrames;
    const double c = std::cos(a);
    // The width follows the cosine of the turn, with a floor of 0.9 so that the coin seen edge-on
    // is still a thin sliver. At frame 7 the cosine term is only about 0.27, so the floor applies.
    const double rx = std::max(0.9, 5.0 * std::abs(c)), ry = 5.0;
    Image img(kCoinSize, kCoinSize);
    const double cx = 7, cy = 7;
    // The rim shows on the side turning away.
    const double rim = c >= 0 ? 1 : -1;
    img.fillEllipse(cx + rim * 0.8 * std::sin(a) * 0.6, cy, rx, ry, pal::BROWN);
    img.fillEllipse(cx, cy, rx, ry, pal::GOLD);
    // The inner rings shrink the radius by up to 2.2, so they are drawn only while rx is large
    // enough to keep that positive, which is within about 60 degrees of face-on.
    if (rx > 2.5) {
        img.fillEllipse(cx, cy, rx - 1.5, ry - 1.5, pal::ORANGE);
        img.fillEllipse(cx, cy, rx - 2.2, ry - 2.2, pal::GOLD);
        // The mark: a vertical bar, squeezed with the face.
        img.fillRect(static_cast<int>(cx - 0.5), 5, 1, 4, pal::CREAM);
    }
    // The glint sits halfway to the left edge and so moves with the squeeze: column 4 face-on,
    // column 6 edge-on.
    img.set(static_cast<int>(cx - rx * 0.5), 4, pal::CREAM);
    img.set(static_cast<int>(cx - rx * 0.5), 5, pal::CREAM);
    img.outline(pal::INK);
    return img;
}

// Eight sparks fly outwards in a ring that also turns by 0.15 radians per frame, going from white
// through cream to gold.
std::vector<Frame> coinCollect() {
    std::vector<Frame> out;
    for (int i = 0; i < 8; ++i) {
        constexpr int size = 24;
        Image img(size, size);
        // Grows from 2 to 11.8, which still fits around the centre of a 24 pixel canvas.
        const double r = 2 + i * 1.4;
        for (int k = 0; k < 8; ++k) {
            const double a = k * kPi / 4 + i * 0.15;
            const int x = static_cast<int>(12 + r * std::cos(a)),
                      y = static_cast<int>(12 + r * std::sin(a));
            const Rgba c = i < 3 ? pal::WHITE : i < 6 ? pal::CREAM : pal::GOLD;
            img.set(x, y, c);
            // Every second spark is a small cross for the first five frames, then shrinks to a
            // dot, so the sparkle thins out.
            if (i < 5 && k % 2 == 0) {
                img.set(x + 1, y, c), img.set(x - 1, y, c), img.set(x, y + 1, c),
                    img.set(x, y - 1, c);
            }
        }
        if (i < 2) img.fillCircle(12, 12, 4 - i * 2, pal::WHITE);
        // A frame is drawn at its position minus its pivot, so moving the pivot down from 12 to 28
        // lifts the picture by 16. The pivot may lie outside the image.
        const float py = size / 2.0f + (i >= 1 ? kCollectDrop : 0);
        out.push_back({std::move(img), size / 2.0f, py, {}});
    }
    return out;
}

// ---- spring ----------------------------------------------------------------------

constexpr int kSpringH = 24;  // frames reach 8 pixels above the cell
constexpr float kSpringPivotY = 8;

// One pose of the spring. Cell row 0 is image row 8, so a plate at -5 appears at image row 3 and
// there is still space for the outline above it.
Image spring(int plateY) {
    // plateY: the top of the plate in cell pixels (9 at rest, less = extended).
    Image img(kTile, kSpringH);
    const int base = static_cast<int>(kSpringPivotY);
    img.fillRect(2, base + 13, 12, 3, pal::SHADOW);
    img.fillRect(2, base + 13, 12, 1, pal::STEEL);
    // The coil fills whatever lies between the plate and the fixed base: two rows at rest (plateY
    // 9), one at 10, and 16 at -5.
    const int top = base + plateY + 2, bottom = base + 13;
    // Zig-zag coil between plate and base.
    for (int y = top; y < bottom; ++y) {
        // Four rows make one winding, with x going 4, 8, 12, 8. Counting from the plate keeps the
        // pattern attached to it as it moves.
        const int phase = (y - top) % 4;
        const int x = phase < 2 ? 4 + phase * 4 : 12 - (phase - 2) * 4;
        img.line(4, y, 11, y, pal::CLEAR);
        img.set(x, y, pal::SILVER);
        img.set(std::min(11, x + 1), y, pal::STEEL);
    }
    img.fillRect(1, base + plateY, 14, 2, pal::LIME);
    img.fillRect(1, base + plateY, 14, 1, pal::WHITE);
    img.fillRect(1, base + plateY + 1, 14, 1, pal::GREEN);
    img.outline(pal::INK);
    return img;
}

std::vector<Frame> springFrames() {
    // The plate shoots up to -5 in frame 2, swings back, dips to 10 below its rest and ends at 9
    // as it began. The frame count passed to makeFrames must equal the number of entries.
    constexpr int plate[] = {9, 0, -5, -3, 2, 5, 3, 8, 10, 9};
    return makeFrames(10, [&](int i) { return Frame{spring(plate[i]), 0, kSpringPivotY, {}}; });
}

// ---- door ------------------------------------------------------------------------

constexpr int kDoorH = 48;
constexpr int kHousing = 6;  // pixels of the housing the shutter hides in

// One pose of the door. The shutter is painted first and the housing over it, so that the shutter
// seems to come out from inside.
Image door(double shutter, Rgba lamp) {
    // shutter: pixels of shutter below the housing (0 open, 42 shut).
    Image img(kTile, kDoorH);
    const int len = static_cast<int>(std::lround(shutter));
    for (int y = 0; y < len; ++y) {
        const int yy = kHousing + y;
        // Slats are counted from the lower edge, so the pattern travels down with the shutter
        // instead of being uncovered in place.
        const int fromBottom = len - 1 - y;
        img.fillRect(2, yy, 12, 1, fromBottom % 4 == 0 ? pal::SHADOW : pal::STEEL);
        if (fromBottom % 4 == 1) img.fillRect(3, yy, 10, 1, pal::SILVER);
        img.set(1, yy, pal::INK);
        img.set(14, yy, pal::INK);
    }
    // With a single row of shutter the stripes fall on the last housing row and are hidden when
    // the housing is painted below.
    if (len > 0) {
        img.fillRect(1, kHousing + len - 1, 14, 1, pal::INK);
        // Hazard stripes on the lower edge warn that it slams.
        for (int x = 2; x < 14; ++x)
            if ((x / 2) % 2 == 0) img.set(x, kHousing + len - 2, pal::GOLD);
    }
    img.fillRect(0, 0, kTile, kHousing, pal::SHADOW);
    img.fillRect(0, 0, kTile, 1, pal::INK);
    img.fillRect(0, kHousing - 1, kTile, 1, pal::INK);
    img.fillRect(1, 1, 14, 1, pal::STEEL);
    img.fillRect(6, 2, 4, 2, lamp);
    img.set(6, 2, pal::WHITE);
    img.set(0, 1, pal::INK), img.set(15, 1, pal::INK);
    for (int y = 0; y < kHousing; ++y) img.set(0, y, pal::INK), img.set(15, y, pal::INK);
    return img;
}

// Builds 23 frames: open, six of falling, six of bouncing and ten shut. Adding or removing one
// before the impact would move it away from frame 6.
std::vector<Frame> doorFrames() {
    constexpr double shut = kDoorH - kHousing;
    std::vector<Frame> out;
    out.push_back(atCell(door(0, pal::GREEN)));
    // Frames 1-6 fall with gravity and hit the floor on 6, when the game
    // shakes the screen; a small bounce, then the lamp turns red.
    for (int i = 1; i <= 6; ++i) out.push_back(atCell(door(shut * (i * i) / 36.0, pal::GOLD)));
    constexpr double bounce[] = {38, 36, 37, 40, 42, 41};
    for (double b : bounce) out.push_back(atCell(door(b, pal::GOLD)));
    // The lamp alternates between dark and bright red in frames 13-17 and stays bright from 18 on.
    for (int i = 13; i <= 22; ++i)
        out.push_back(atCell(door(shut, i % 2 == 0 || i >= 18 ? pal::RED : pal::BLOOD)));
    return out;
}

// ---- crumbling tile ------------------------------------------------------------

Image crumbleBlock() {
    Image img(kTile, kTile);
    img.fill(pal::TAN);
    img.dither(0, 0, kTile, kTile, pal::BROWN, 5);
    img.fillRect(0, 0, kTile, 2, pal::SKIN);
    img.fillRect(0, 14, kTile, 2, pal::BROWN);
    img.line(4, 2, 6, 7, pal::UMBER);
    img.line(11, 3, 10, 9, pal::UMBER);
    img.line(6, 7, 10, 9, pal::UMBER);
    img.rect(0, 0, kTile, kTile, pal::INK);
    return img;
}

// Frames 0-11 show the cracking tile and 12-27 the falling chunks. The canvas is 8 pixels taller
// than the cell to give the chunks some room to fall.
std::vector<Frame> crumbleFrames() {
    // Only every third frame is shown; the tile cracks, trembles, then falls
    // apart in chunks that drop and thin out.
    std::vector<Frame> out;
    const Image whole = crumbleBlock();
    for (int i = 0; i < 28; ++i) {
        Image img(kTile, kTile + 8);
        const int step = i / 3;
        if (step <= 3) {
            Image b = whole;
            // Each step adds two cracks, up to six. Their places are hashed from the crack number
            // alone, so the existing ones stay where they are while new ones appear.
            for (int c = 0; c < step * 2; ++c) {
                const int x = 2 + static_cast<int>(hash3(c, 0, 4) % 12);
                b.line(x, 1, x + (c % 2 ? 2 : -2), 8 + c % 5, pal::UMBER);
            }
            // The tremble is a one pixel shift to the right in frames 7, 9 and 11.
            img.blit(b, (step >= 2 && i % 2) ? 1 : 0, 0);
        } else {
            // Four chunks falling apart, faster each frame.
            const int t = step - 3;
            for (int q = 0; q < 4; ++q) {
                // q counts the quarters of the tile row by row. Chunk size is 8 up to t = 3, then
                // 6, 4 and 2, and the inset keeps each shrinking chunk centred in its quarter.
                const int qx = (q % 2) * 8, qy = (q / 2) * 8;
                // Late chunks crumble smaller as they fall.
                const int size = t > 3 ? std::max(2, 8 - (t - 3) * 2) : 8, inset = (8 - size) / 2;
                Image chunk = whole.cropped(qx + inset, qy + inset, size, size);
                chunk.rect(0, 0, size, size, pal::INK);
                // The halves drift apart by t pixels while the fall grows with t squared, the
                // lower pair being quicker. From t = 5 all four chunks land below the canvas, so
                // the tile has disappeared.
                const int dx = (q % 2 ? 1 : -1) * t, dy = t * t + (q / 2) * t;
                img.blit(chunk, qx + inset + dx, qy + inset + dy);
            }
        }
        out.push_back(atCell(std::move(img)));
    }
    return out;
}

// ---- cloud platform and standalone blocks ------------------------------------------

Image cloud() {
    // The white puffs are smaller and half a pixel higher than the silver ones, which leaves a
    // shaded rim underneath. The figure stays in the upper part of the cell.
    Image img(kTile, kTile);
    img.fillCircle(4, 5, 3.5, pal::SILVER);
    img.fillCircle(9, 4, 4, pal::SILVER);
    img.fillCircle(13, 5.5, 3, pal::SILVER);
    img.fillRect(1, 5, 14, 3, pal::SILVER);
    img.fillCircle(4, 4.5, 2.5, pal::WHITE);
    img.fillCircle(9, 3.5, 3, pal::WHITE);
    img.fillCircle(13, 5, 2, pal::WHITE);
    img.fillRect(1, 7, 14, 1, pal::CYAN);
    img.outline(pal::INK);
    return img;
}

// The corner rivets come last because they sit on the ends of the two diagonals.
Image crate() {
    Image img(kTile, kTile);
    img.fill(pal::DEEP_TEAL);
    img.rect(1, 1, 14, 14, pal::TEAL);
    img.line(2, 2, 13, 13, pal::TEAL);
    img.line(2, 13, 13, 2, pal::TEAL);
    img.fillRect(1, 1, 14, 1, pal::CYAN);
    img.rect(0, 0, kTile, kTile, pal::INK);
    for (auto [x, y] : {std::pair{2, 2}, {13, 2}, {2, 13}, {13, 13}}) img.set(x, y, pal::SILVER);
    return img;
}

// Only the beams, the braces and the border are painted, so the background shows through the gaps.
// The navy lines run one pixel beside the blue ones as their shading.
Image girder() {
    Image img(kTile, kTile);
    img.fillRect(0, 0, kTile, 3, pal::BLUE);
    img.fillRect(0, 13, kTile, 3, pal::BLUE);
    img.fillRect(0, 0, kTile, 1, pal::SKY);
    img.line(0, 12, 7, 3, pal::BLUE);
    img.line(8, 3, 15, 12, pal::BLUE);
    img.line(1, 12, 8, 3, pal::NAVY);
    img.line(7, 3, 14, 12, pal::NAVY);
    img.fillRect(0, 2, kTile, 1, pal::NAVY);
    img.fillRect(0, 15, kTile, 1, pal::INK);
    img.rect(0, 0, kTile, kTile, pal::INK);
    return img;
}

}  // namespace

void drawPickups(AtlasBuilder& atlas) {
    auto& g = atlas.group("rooms");
    g.frames("coin.animSprites",
             makeFrames(kCoinFrames, [](int i) { return centred(coinFace(i)); }));
    g.frames("coin.collectedSprites", coinCollect());
    g.frames("spring_tile.animSprites", springFrames());
    g.frames("tile_door.animSprites", doorFrames());
    g.frames("tile_crumble.animSprites", crumbleFrames());
    g.sprite("cloud_platform", atCell(cloud()));
    g.sprite("extra_tile1", atCell(crate()));
    g.sprite("extra_tile2", atCell(girder()));
}

}  // namespace artgen
