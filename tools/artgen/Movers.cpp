#include "artgen/Movers.hpp"

#include <string>

#include "artgen/Frames.hpp"
#include "artgen/Noise.hpp"
#include "artgen/Shapes.hpp"

namespace artgen {

namespace {

constexpr int kTile = 16;
constexpr float kCentre = 8;  // these objects sit on their cell's centre

// ---- hover platforms --------------------------------------------------------

enum class PlatformPart { Single, LeftEnd, RightEnd };

Image platform(PlatformPart part) {
    Image img(kTile, kTile);
    const bool left = part != PlatformPart::RightEnd, right = part != PlatformPart::LeftEnd;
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
    if (part == PlatformPart::LeftEnd) img.fillRect(1, 0, 2, 3, pal::SILVER), img.set(2, 0, pal::GOLD);
    if (part == PlatformPart::RightEnd) img.fillRect(13, 0, 2, 3, pal::SILVER), img.set(13, 0, pal::GOLD);
    img.outline(pal::INK);
    if (!left) img.fillRect(0, 1, 1, 10, pal::CLEAR);
    if (!right) img.fillRect(15, 1, 1, 10, pal::CLEAR);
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

// side: 0 plain, 1 spikes up, 2 down, 3 left, 4 right
Image crusher(int side, Eyes eyes, int look) {
    Image img(kTile, kTile);
    const int in = side == 0 ? 0 : 4;
    int x = 0, y = 0, w = kTile, h = kTile;
    if (side == 1) y += in, h -= in;
    if (side == 2) h -= in;
    if (side == 3) x += in, w -= in;
    if (side == 4) w -= in;
    img.fillRect(x, y, w, h, pal::SHADOW);
    img.fillRect(x + 1, y + 1, w - 2, h - 2, pal::STEEL);
    img.fillRect(x + 1, y + 1, w - 2, 1, pal::SILVER);
    // Warning chevrons along the bottom edge of the face.
    for (int i = x + 1; i < x + w - 1; ++i)
        if (((i + y) / 2) % 2 == 0) img.set(i, y + h - 3, pal::GOLD);
        else img.set(i, y + h - 3, pal::INK);
    img.rect(x, y, w, h, pal::INK);
    const int cx = x + w / 2, cy = y + h / 2 - 2;
    for (int e : {-1, 1}) {
        const int ex = cx + e * 3 - (e > 0 ? 1 : 0) - 1;
        switch (eyes) {
            case Eyes::Open:
                img.fillRect(ex, cy - 1, 3, 3, pal::WHITE);
                img.set(ex + 1 + look, cy, pal::INK);
                break;
            case Eyes::Shut: img.fillRect(ex, cy, 3, 1, pal::INK); break;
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
    switch (side) {
        case 1: for (int i = 0; i < 4; ++i) spikeUp(img, i * 4, 4, 4, 4); break;
        case 2: {
            Image s(kTile, kTile);
            for (int i = 0; i < 4; ++i) spikeUp(s, i * 4, 4, 4, 4);
            img.blit(s.mirroredY(), 0, 0);
            break;
        }
        case 3: {
            Image s(kTile, kTile);
            for (int i = 0; i < 4; ++i) spikeUp(s, i * 4, 4, 4, 4);
            img.blit(s.rotatedQuarter(1), 0, 0);
            break;
        }
        case 4: {
            Image s(kTile, kTile);
            for (int i = 0; i < 4; ++i) spikeUp(s, i * 4, 4, 4, 4);
            img.blit(s.rotatedQuarter(3), 0, 0);
            break;
        }
        default: break;
    }
    return img;
}

std::vector<Frame> eyeFrames(int side) {
    // Frame 0 watches; after each slam (frames 1-10) the block winces, glares,
    // and blinks back to watching.
    constexpr Eyes seq[] = {Eyes::Open,  Eyes::Shut,  Eyes::Shut,  Eyes::Squint,
                            Eyes::Angry, Eyes::Angry, Eyes::Angry, Eyes::Angry,
                            Eyes::Squint, Eyes::Shut, Eyes::Open};
    constexpr int look[] = {0, 0, 0, 0, -1, 1, -1, 0, 0, 0, 0};
    return makeFrames(11, [&](int i) { return Frame{crusher(side, seq[i], look[i]), kCentre, kCentre, {}}; });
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
    g.sprite("moving_tile", {platform(PlatformPart::Single), kCentre, kCentre, {}});
    g.sprite("moving_tile_corner", {platform(PlatformPart::LeftEnd), kCentre, kCentre, {}});
    g.sprite("moving_tile_corner_flip", {platform(PlatformPart::RightEnd), kCentre, kCentre, {}});
    g.frames("moving_tile.flameSprites", makeFrames(16, flame));

    for (int n = 1; n <= 5; ++n) {
        const std::string name = "squash_block" + std::to_string(n);
        auto eyes = eyeFrames(n - 1);
        g.sprite(name, eyes.front());
        g.frames(name + ".eyeSprites", std::move(eyes));
    }
    for (int n = 1; n <= 2; ++n) {
        g.frames("squash_laser" + std::to_string(n) + ".sprites",
                 makeFrames(3, [n](int i) { return Frame{crushLaser(n == 2, i), kCentre, kCentre, {}}; }));
    }
}

}  // namespace artgen
