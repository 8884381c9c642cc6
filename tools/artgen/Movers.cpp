#include "artgen/Movers.hpp"

#include <string>

#include "artgen/Frames.hpp"
#include "artgen/Noise.hpp"
#include "artgen/Shapes.hpp"
#include "rooms/WorldUnits.hpp"

namespace artgen {

namespace {

constexpr int kTile = quorvex::WorldUnits::TILE_SIZE_IN_PIXELS;  // one cell, art pixels
constexpr float kCentre = 8;  // these objects sit on their cell's centre

// ---- hover platforms --------------------------------------------------------

// The layouts build platforms as left end, middle pieces, right end.
enum class PlatformPart { Middle, LeftEnd, RightEnd };

Image platform(PlatformPart part) {
    Image img(kTile, kTile);
    const bool left = part == PlatformPart::LeftEnd, right = part == PlatformPart::RightEnd;
    const int x0 = left ? 1 : 0, x1 = right ? 14 : 15;
    img.fillRect(x0, 2, x1 - x0 + 1, 8, pal::BLUE);
    img.fillRect(x0, 2, x1 - x0 + 1, 2, pal::SKY);
    img.fillRect(x0, 2, x1 - x0 + 1, 1, pal::CYAN);
    img.fillRect(x0, 9, x1 - x0 + 1, 1, pal::NAVY);
    // Running lights tell the platform from a wall at a glance.
    for (int x = x0 + 2; x < x1; x += 4) img.set(x, 6, pal::CYAN);
    // Thruster under the middle.
    img.fillRect(5, 10, 6, 3, pal::SHADOW);
    img.fillRect(6, 12, 4, 1, pal::STEEL);
    // End pieces carry a guard post on their outer end so a row of pieces
    // reads as one platform with two ends.
    if (part == PlatformPart::LeftEnd)
        img.fillRect(1, 0, 2, 3, pal::SILVER), img.set(2, 0, pal::GOLD);
    if (part == PlatformPart::RightEnd)
        img.fillRect(13, 0, 2, 3, pal::SILVER), img.set(13, 0, pal::GOLD);
    // Open sides run to the cell's edge, where the next piece continues.
    img.outline(pal::INK);
    return img;
}

// The flame hangs under the platform: its pivot sits on the platform's centre.
Frame flame(int i) {
    const bool thrust = i >= 8;
    const int f = i % 8;
    Image img(kTile, kTile);
    const int len = (thrust ? 9 : 4) + (f % 3 == 0 ? 1 : 0) + (f % 4 == 1 ? -1 : 0);
    for (int y = 0; y < len; ++y) {
        const double t = static_cast<double>(y) / len;
        const int hw = static_cast<int>((thrust ? 2.5 : 1.5) * (1 - t) + 0.5);
        const Rgba c = t < 0.3 ? pal::WHITE : t < 0.6 ? pal::CYAN : pal::SKY;
        const int wobble = (hash3(f, y, 9) % 3 == 0) ? 1 : 0;
        img.fillRect(8 - hw - wobble, 5 + y, 2 * hw + (wobble ? 1 : 0), 1, c);
    }
    if (thrust && f % 2 == 0) img.set(8 + (f % 3) - 1, 5 + len + 1, pal::SKY);
    return {std::move(img), kCentre, 0, {}};
}

// ---- crushing blocks --------------------------------------------------------------

enum class Eyes { Open, Shut, Squint, Angry };

// The five pieces, laid out by the layouts as a 2x2 crusher (1 top-left,
// 2 top-right, 3 bottom-left, 4 bottom-right) or alone (5). Each cell is a
// complete riveted plate, so any arrangement still reads; the top pieces
// carry the face, the bottom ones the spikes, the lone block both.
struct CrusherPiece {
    bool spikesUp, spikesDown, spikesLeft, spikesRight;
    bool visor;      // one wide eye instead of two
    int spikeShift;  // pixels the spike row is shifted, so 3 and 4 differ
};
constexpr CrusherPiece kPieces[5] = {
    {false, false, false, false, false, 0}, {false, false, false, false, true, 0},
    {false, true, false, false, false, 0},  {false, true, false, false, true, 2},
    {true, true, true, true, false, 0},
};

void spikeRow(Image& img, int quarterTurns, int shift, int length) {
    Image s(kTile, kTile);
    for (int i = -1; i < 5; ++i) spikeUp(s, i * 4 + shift, length, 4, length);
    if (quarterTurns == 2)
        s = s.mirroredY();
    else
        s = s.rotatedQuarter(quarterTurns);
    img.blit(s, 0, 0);
}

Image crusher(const CrusherPiece& p, Eyes eyes, int look) {
    Image img(kTile, kTile);
    const int in = p.spikesUp && p.spikesLeft ? 3 : 4;  // spike length
    int x = 0, y = 0, w = kTile, h = kTile;
    if (p.spikesUp) y += in, h -= in;
    if (p.spikesDown) h -= in;
    if (p.spikesLeft) x += in, w -= in;
    if (p.spikesRight) w -= in;
    img.fillRect(x, y, w, h, pal::SHADOW);
    img.fillRect(x + 1, y + 1, w - 2, h - 2, pal::STEEL);
    img.fillRect(x + 1, y + 1, w - 2, 1, pal::SILVER);
    img.set(x + 2, y + 2, pal::SILVER), img.set(x + w - 3, y + 2, pal::SILVER);
    // Warning chevrons along the bottom edge of the plate.
    for (int i = x + 1; i < x + w - 1; ++i)
        img.set(i, y + h - 3, ((i + y) / 2) % 2 == 0 ? pal::GOLD : pal::INK);
    img.rect(x, y, w, h, pal::INK);
    const int cx = x + w / 2, cy = y + h / 2 - 2;
    if (p.visor) {
        // One slit across the face with a pupil sliding along it.
        const Rgba lit = eyes == Eyes::Angry ? pal::CREAM : pal::WHITE;
        if (eyes == Eyes::Shut) {
            img.fillRect(cx - 5, cy, 10, 1, pal::INK);
        } else {
            img.fillRect(cx - 5, cy - 1, 10, eyes == Eyes::Squint ? 1 : 3, lit);
            img.set(cx + look * 3, cy, eyes == Eyes::Angry ? pal::RED : pal::INK);
            img.set(cx + look * 3 - 1, cy, eyes == Eyes::Angry ? pal::RED : pal::INK);
            if (eyes == Eyes::Angry) img.fillRect(cx - 5, cy - 2, 10, 1, pal::INK);
        }
    } else {
        for (int e : {-1, 1}) {
            const int ex = cx + e * 3 - (e > 0 ? 1 : 0) - 1;
            switch (eyes) {
                case Eyes::Open:
                    img.fillRect(ex, cy - 1, 3, 3, pal::WHITE);
                    img.set(ex + 1 + look, cy, pal::INK);
                    break;
                case Eyes::Shut:
                    img.fillRect(ex, cy, 3, 1, pal::INK);
                    break;
                case Eyes::Squint:
                    img.fillRect(ex, cy, 3, 1, pal::WHITE);
                    img.fillRect(ex, cy - 1, 3, 1, pal::INK);
                    break;
                case Eyes::Angry:
                    img.fillRect(ex, cy - 1, 3, 3, pal::CREAM);
                    img.set(ex + 1, cy, pal::RED);
                    // Brows slanting down to the middle.
                    img.set(ex + (e > 0 ? 0 : 2), cy - 2, pal::INK);
                    img.set(ex + 1, cy - 2, pal::INK);
                    img.set(ex + (e > 0 ? 2 : 0), cy - 3, pal::INK);
                    break;
            }
        }
    }
    if (p.spikesUp) spikeRow(img, 0, p.spikeShift, in);
    if (p.spikesDown) spikeRow(img, 2, p.spikeShift, in);
    if (p.spikesLeft) spikeRow(img, 1, p.spikeShift, in);
    if (p.spikesRight) spikeRow(img, 3, p.spikeShift, in);
    return img;
}

std::vector<Frame> eyeFrames(const CrusherPiece& piece) {
    // Frame 0 watches; after each slam (frames 1-10) the block winces, glares,
    // and blinks back to watching.
    constexpr Eyes seq[] = {Eyes::Open,   Eyes::Shut,  Eyes::Shut,  Eyes::Squint,
                            Eyes::Angry,  Eyes::Angry, Eyes::Angry, Eyes::Angry,
                            Eyes::Squint, Eyes::Shut,  Eyes::Open};
    constexpr int look[] = {0, 0, 0, 0, -1, 1, -1, 0, 0, 0, 0};
    return makeFrames(11, [&](int i) {
        return Frame{crusher(piece, seq[i], look[i]), kCentre, kCentre, {}};
    });
}

// ---- crushing lasers ------------------------------------------------------------

Image crushLaser(bool vertical, int frame) {
    Image img(kTile, kTile);
    for (int x = 0; x < kTile; ++x) {
        const int wob = static_cast<int>(hash3(x / 2, frame, 21) % 3) - 1;
        img.set(x, 7 + wob, pal::ORANGE);
        img.set(x, 8, pal::CREAM);
        img.set(x, 7, frame == 1 ? pal::WHITE : pal::CREAM);
        img.set(x, 9 - wob, pal::RED);
    }
    glowUnder(img, 8, 8, 9, pal::RED, 60);
    return vertical ? img.rotatedQuarter(1) : img;
}

}  // namespace

void drawMovers(AtlasBuilder& atlas) {
    auto& g = atlas.group("rooms");
    g.sprite("moving_tile", {platform(PlatformPart::Middle), kCentre, kCentre, {}});
    g.sprite("moving_tile_corner", {platform(PlatformPart::LeftEnd), kCentre, kCentre, {}});
    g.sprite("moving_tile_corner_flip", {platform(PlatformPart::RightEnd), kCentre, kCentre, {}});
    g.frames("moving_tile.flameSprites", makeFrames(16, flame));

    for (int n = 1; n <= 5; ++n) {
        const std::string name = "squash_block" + std::to_string(n);
        auto eyes = eyeFrames(kPieces[n - 1]);
        g.sprite(name, eyes.front());
        g.frames(name + ".eyeSprites", std::move(eyes));
    }
    for (int n = 1; n <= 2; ++n) {
        g.frames("squash_laser" + std::to_string(n) + ".sprites", makeFrames(3, [n](int i) {
                     return Frame{crushLaser(n == 2, i), kCentre, kCentre, {}};
                 }));
    }
}

}  // namespace artgen
