#include "artgen/SpikeBalls.hpp"

#include <cmath>
#include <numbers>
#include <string>

#include "artgen/Frames.hpp"
#include "artgen/Noise.hpp"
#include "artgen/Shapes.hpp"
#include "rooms/WorldUnits.hpp"

namespace artgen {

namespace {

constexpr int kTile = quorvex::WorldUnits::TILE_SIZE_IN_PIXELS;  // one cell, art pixels
constexpr double kPi = std::numbers::pi;

// ---- spike ball -------------------------------------------------------------

constexpr int kBall = 16;  // fits a one-cell shaft
constexpr int kSpikes = 6;

Image spikeBall(double turn) {
    // turn: radians clockwise (rolling right turns the ball clockwise).
    Image img(kBall, kBall);
    const double c = kBall / 2.0;
    for (int k = 0; k < kSpikes; ++k) {
        const double a = turn + k * 2 * kPi / kSpikes;
        const double ca = std::cos(a), sa = std::sin(a);
        // A spike: a thin triangle from inside the body out to radius 7.
        for (double r = 3.5; r <= 7.0; r += 0.25) {
            const double hw = 1.8 * (7.0 - r) / 3.5;
            for (double s = -hw; s <= hw; s += 0.25) {
                const int x = static_cast<int>(c + ca * r - sa * s),
                          y = static_cast<int>(c + sa * r + ca * s);
                img.set(x, y, r > 6 ? pal::CREAM : s < 0 ? pal::SILVER : pal::STEEL);
            }
        }
    }
    img.fillCircle(c, c, 4.8, pal::BLOOD);
    img.fillCircle(c - 0.4, c - 0.4, 4.0, pal::RED);
    img.fillCircle(c - 1.5, c - 1.5, 1.8, pal::ORANGE);
    img.set(static_cast<int>(c - 2), static_cast<int>(c - 2), pal::CREAM);
    // A bolt that turns with the ball, so the rolling reads.
    img.set(static_cast<int>(c + 2.5 * std::cos(turn + 0.5)),
            static_cast<int>(c + 2.5 * std::sin(turn + 0.5)), pal::INK);
    img.outline(pal::INK);
    return img;
}

// Sparks scraped off the floor under the ball, looping every 32 frames: each
// spark is born at its own frame and flies back and up, falling as it cools.
std::vector<Frame> floorSparks() {
    constexpr int frames = 32, w = 24, h = 12, sparksN = 36;
    constexpr float pivotX = 16, pivotY = 9;  // the contact point under the ball
    std::vector<Frame> out;
    for (int f = 0; f < frames; ++f) {
        Image img(w, h);
        for (int p = 0; p < sparksN; ++p) {
            // Births spread evenly over the loop so no frame goes dark.
            const int birth =
                (p * frames / sparksN + static_cast<int>(hash3(p, 1, 51) % 2)) % frames;
            const int life = 4 + static_cast<int>(hash3(p, 2, 51) % 6);
            const int age = (f - birth + frames) % frames;
            if (age >= life) continue;
            const double vx = -noiseRange(p, 3, 51, 0.8, 2.0), vy = -noiseRange(p, 4, 51, 0.5, 1.3);
            const double x = pivotX + vx * age, y = pivotY + vy * age + 0.18 * age * age;
            const Rgba c = rampAt({pal::WHITE, pal::CREAM, pal::GOLD, pal::ORANGE, pal::RED},
                                  static_cast<double>(age) / life);
            img.set(static_cast<int>(x), static_cast<int>(y), c);
            if (age < 3) img.set(static_cast<int>(x + 1), static_cast<int>(y), c);
            if (age == 0) img.set(static_cast<int>(x), static_cast<int>(y) - 1, pal::WHITE);
        }
        out.push_back({std::move(img), pivotX, pivotY, {}});
    }
    return out;
}

// ---- tunnel ----------------------------------------------------------------

// One cell per piece: a tube with 2-pixel walls. Balls roll behind tile-layer
// objects, so the tube hides them except where it has a window.
constexpr int kWall = 3;  // pixels of wall on each side, outline included

void tunnelWalls(Image& img) {
    img.fillRect(kWall, 0, kTile - 2 * kWall, kTile, pal::NAVY);
    img.dither(kWall, 0, kTile - 2 * kWall, kTile, pal::SHADOW, 5);
    for (int side : {0, kTile - kWall}) {
        img.fillRect(side, 0, kWall, kTile, pal::SHADOW);
        img.fillRect(side + 1, 0, 1, kTile, pal::STEEL);
    }
    img.fillRect(0, 0, 1, kTile, pal::INK);
    img.fillRect(kTile - 1, 0, 1, kTile, pal::INK);
    img.fillRect(kWall - 1, 0, 1, kTile, pal::INK);
    img.fillRect(kTile - kWall, 0, 1, kTile, pal::INK);
    // Flange bands where pieces meet.
    img.fillRect(0, 0, kWall, 2, pal::SILVER);
    img.fillRect(kTile - kWall, 0, kWall, 2, pal::SILVER);
    img.fillRect(0, 2, kWall, 1, pal::INK);
    img.fillRect(kTile - kWall, 2, kWall, 1, pal::INK);
}

Image tunnelStraight() {
    Image img(kTile, kTile);
    tunnelWalls(img);
    return img;
}

Image tunnelBend() {
    // Comes in from the top, leaves to the right, with the same wall
    // thickness as the straight piece so the two join.
    Image img(kTile, kTile);
    const double cx = kTile, cy = 0;
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            if (d >= kTile) continue;
            Rgba c = pal::NAVY;
            if (d < 1 || (d >= 2 && d < kWall) || (d >= kTile - kWall && d < kTile - kWall + 1) ||
                d >= kTile - 1)
                c = pal::INK;
            else if (d < kWall || d >= kTile - kWall)
                c = pal::STEEL;
            else if (bayer4(x, y) < 5)
                c = pal::SHADOW;
            img.set(x, y, c);
        }
    return img;
}

Image tunnelWindow() {
    Image img = tunnelStraight();
    img.fillRect(kWall, 4, kTile - 2 * kWall, 8, pal::CYAN.withAlpha(70));
    img.line(kWall + 2, 10, kWall + 6, 5, pal::CYAN.withAlpha(150));
    img.fillRect(kWall, 3, kTile - 2 * kWall, 1, pal::STEEL);
    img.fillRect(kWall, 12, kTile - 2 * kWall, 1, pal::STEEL);
    return img;
}

Image tunnelMouth(int open) {
    // The tube ends in a hood at the bottom; two shutters slide apart.
    Image img(kTile, kTile);
    tunnelWalls(img);
    img.fillRect(0, 11, kTile, 5, pal::SHADOW);
    img.fillRect(0, 11, kTile, 1, pal::STEEL);
    for (int x = 1; x < kTile - 1; ++x)
        if ((x / 2) % 2 == 0) img.set(x, 12, pal::GOLD);
    const int gap = open;  // pixels each shutter has slid aside
    img.fillRect(2, 13, 12, 2, pal::INK);
    img.fillRect(2, 13, 6 - gap, 2, pal::SILVER);
    img.fillRect(8 + gap, 13, 6 - gap, 2, pal::SILVER);
    img.fillRect(0, 15, kTile, 1, pal::INK);
    img.fillRect(0, 11, 1, 5, pal::INK);
    img.fillRect(kTile - 1, 11, 1, 5, pal::INK);
    return img;
}

// ---- warp pipes ------------------------------------------------------------------

Image warpPipe(Rgba light, Rgba mid, Rgba dark) {
    Image img(kTile, kTile);
    img.fillRect(0, 3, 12, 10, mid);
    img.fillRect(0, 4, 12, 2, light);
    img.fillRect(0, 11, 12, 1, dark);
    img.fillRect(11, 1, 5, 14, mid);
    img.fillRect(12, 2, 1, 12, light);
    img.fillRect(15, 1, 1, 14, dark);
    img.fillRect(11, 12, 5, 2, dark);
    img.fillRect(11, 14, 5, 1, pal::INK);
    img.fillRect(11, 0, 5, 1, pal::INK);
    img.fillRect(10, 1, 1, 14, pal::INK);
    img.fillRect(0, 2, 10, 1, pal::INK);
    img.fillRect(0, 13, 10, 1, pal::INK);
    img.fillRect(15, 1, 1, 14, pal::INK);
    // The opening: a dark slot on the right face.
    img.fillRect(14, 3, 1, 10, pal::INK);
    return img;
}

}  // namespace

void drawSpikeBalls(AtlasBuilder& atlas) {
    auto& g = atlas.group("rooms");
    // Six spikes repeat every sixth of a turn: six frames cover it.
    g.frames("spike_ball.sprites",
             makeFrames(6, [](int i) { return centred(spikeBall(i * (2 * kPi / kSpikes) / 6)); }));
    g.frames("spike_ball.sparkSprites", floorSparks());

    g.sprite("spikeball_tunnel1", atCell(tunnelStraight()));
    g.sprite("spikeball_tunnel2", atCell(tunnelBend()));
    g.sprite("spikeball_tunnel3", atCell(tunnelWindow()));
    g.sprite("spikeball_tunnel_mouth", atCell(tunnelMouth(0)));
    g.frames("spikeball_tunnel_mouth.sprites",
             makeFrames(7, [](int i) { return atCell(tunnelMouth(i)); }));

    const Rgba colours[4][3] = {{pal::LIME, pal::GREEN, pal::MOSS},
                                {pal::CYAN, pal::SKY, pal::BLUE},
                                {pal::WHITE, pal::LILAC, pal::PURPLE},
                                {pal::CYAN, pal::TEAL, pal::DEEP_TEAL}};
    for (int n = 0; n < 4; ++n)
        g.sprite("warp_pipe" + std::to_string(n + 1),
                 atCell(warpPipe(colours[n][0], colours[n][1], colours[n][2])));
}

}  // namespace artgen
