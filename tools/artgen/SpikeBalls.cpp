#include "artgen/SpikeBalls.hpp"

#include <cmath>
#include <numbers>
#include <string>

#include "artgen/Frames.hpp"
#include "artgen/Noise.hpp"
#include "artgen/Shapes.hpp"

namespace artgen {

namespace {

constexpr int kTile = 16;
constexpr double kPi = std::numbers::pi;

// ---- spike ball -------------------------------------------------------------

constexpr int kBall = 30;  // the ball spans two cells
constexpr int kSpikes = 8;

Image spikeBall(double turn) {
    // turn: radians clockwise (rolling right turns the ball clockwise).
    Image img(kBall, kBall);
    const double c = kBall / 2.0;
    for (int k = 0; k < kSpikes; ++k) {
        const double a = turn + k * 2 * kPi / kSpikes;
        const double ca = std::cos(a), sa = std::sin(a);
        // A spike: a thin triangle from radius 8 to 14.
        for (double r = 7; r <= 13.5; r += 0.25) {
            const double hw = 2.2 * (13.5 - r) / 6.5;
            for (double s = -hw; s <= hw; s += 0.25) {
                const int x = static_cast<int>(c + ca * r - sa * s), y = static_cast<int>(c + sa * r + ca * s);
                img.set(x, y, r > 12 ? pal::CREAM : s < 0 ? pal::SILVER : pal::STEEL);
            }
        }
    }
    img.fillCircle(c, c, 8.5, pal::BLOOD);
    img.fillCircle(c - 0.5, c - 0.5, 7.5, pal::RED);
    img.fillCircle(c - 2, c - 2, 3.5, pal::ORANGE);
    img.fillCircle(c - 3, c - 3, 1.5, pal::CREAM);
    // A bolt ring that turns with the ball, so the rolling reads.
    for (int k = 0; k < 4; ++k) {
        const double a = turn + kPi / 4 + k * kPi / 2;
        img.set(static_cast<int>(c + 5 * std::cos(a)), static_cast<int>(c + 5 * std::sin(a)), pal::INK);
    }
    img.outline(pal::INK);
    return img;
}

// Sparks scraped off the floor under the ball, looping every 32 frames: each
// spark is born at its own frame and flies back and up, falling as it cools.
std::vector<Frame> floorSparks() {
    constexpr int frames = 32, w = 28, h = 14, sparksN = 40;
    constexpr float pivotX = 18, pivotY = 10;  // the contact point under the ball
    std::vector<Frame> out;
    for (int f = 0; f < frames; ++f) {
        Image img(w, h);
        for (int p = 0; p < sparksN; ++p) {
            // Births spread evenly over the loop so no frame goes dark.
            const int birth = (p * frames / sparksN + static_cast<int>(hash3(p, 1, 51) % 2)) % frames;
            const int life = 4 + static_cast<int>(hash3(p, 2, 51) % 6);
            const int age = (f - birth + frames) % frames;
            if (age >= life) continue;
            const double vx = -noiseRange(p, 3, 51, 1.0, 2.4), vy = -noiseRange(p, 4, 51, 0.6, 1.6);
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

constexpr int kTunnel = 32;  // tunnel pieces cover two cells by two

void tunnelWalls(Image& img) {
    // Vertical tube: walls on both sides, glass-dark inside.
    img.fillRect(3, 0, 26, kTunnel, pal::INK);
    img.fillRect(4, 0, 24, kTunnel, pal::NAVY);
    img.dither(4, 0, 24, kTunnel, pal::SHADOW, 4);
    for (int side : {0, 28}) {
        img.fillRect(side, 0, 4, kTunnel, pal::SHADOW);
        img.fillRect(side + 1, 0, 1, kTunnel, pal::STEEL);
        img.fillRect(side + 3, 0, 1, kTunnel, pal::INK);
        img.fillRect(side, 0, 1, kTunnel, pal::INK);
    }
    for (int y : {2, 18}) {
        img.fillRect(0, y, 4, 3, pal::STEEL);
        img.fillRect(28, y, 4, 3, pal::STEEL);
        img.fillRect(0, y + 2, 4, 1, pal::INK);
        img.fillRect(28, y + 2, 4, 1, pal::INK);
    }
}

Image tunnelStraight() {
    Image img(kTunnel, kTunnel);
    tunnelWalls(img);
    return img;
}

Image tunnelBend() {
    // Comes in from the top, leaves to the right, with the same wall
    // thickness as the straight piece so the two join.
    Image img(kTunnel, kTunnel);
    const double cx = kTunnel, cy = 0;
    for (int y = 0; y < kTunnel; ++y)
        for (int x = 0; x < kTunnel; ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            if (d >= kTunnel) continue;
            Rgba c = pal::NAVY;
            if (d < 1 || (d >= 3 && d < 4) || (d >= 28 && d < 29) || d >= 31) c = pal::INK;
            else if (d < 3 || d >= 28) c = (d >= 29 && d < 30) || d < 2 ? pal::STEEL : pal::SHADOW;
            else if (hash3(x, y, 52) % 16 < 4) c = pal::SHADOW;
            img.set(x, y, c);
        }
    return img;
}

Image tunnelWindow() {
    Image img = tunnelStraight();
    img.fillRect(8, 6, 16, 20, pal::DEEP_TEAL);
    img.line(10, 22, 20, 8, pal::TEAL);
    img.line(13, 23, 22, 11, pal::TEAL);
    img.rect(7, 5, 18, 22, pal::STEEL);
    return img;
}

Image tunnelMouth(int open) {
    // The tube ends in a hood at the bottom; two shutters slide apart.
    Image img(kTunnel, kTunnel);
    tunnelWalls(img);
    img.fillRect(0, 24, kTunnel, 8, pal::SHADOW);
    img.fillRect(0, 24, kTunnel, 1, pal::STEEL);
    img.fillRect(0, 31, kTunnel, 1, pal::INK);
    for (int x = 1; x < 31; ++x)
        if ((x / 3) % 2 == 0) img.set(x, 26, pal::GOLD);
    const int gap = open * 2;  // pixels each shutter has slid aside
    img.fillRect(4, 27, 24, 4, pal::INK);
    img.fillRect(4, 27, 12 - gap, 4, pal::STEEL);
    img.fillRect(16 + gap, 27, 12 - gap, 4, pal::STEEL);
    if (gap < 12) img.fillRect(15 - gap, 27, 1, 4, pal::SILVER), img.fillRect(16 + gap, 27, 1, 4, pal::SILVER);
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
    // Eight spikes repeat every eighth of a turn: six frames cover it.
    g.frames("spike_ball.sprites", makeFrames(6, [](int i) {
                 return centred(spikeBall(i * (2 * kPi / kSpikes) / 6));
             }));
    g.frames("spike_ball.sparkSprites", floorSparks());

    g.sprite("spikeball_tunnel1", atCell(tunnelStraight()));
    g.sprite("spikeball_tunnel2", atCell(tunnelBend()));
    g.sprite("spikeball_tunnel3", atCell(tunnelWindow()));
    g.sprite("spikeball_tunnel_mouth", atCell(tunnelMouth(0)));
    g.frames("spikeball_tunnel_mouth.sprites", makeFrames(7, [](int i) { return atCell(tunnelMouth(i)); }));

    const Rgba colours[4][3] = {{pal::LIME, pal::GREEN, pal::MOSS},
                                {pal::CYAN, pal::SKY, pal::BLUE},
                                {pal::WHITE, pal::LILAC, pal::PURPLE},
                                {pal::CYAN, pal::TEAL, pal::DEEP_TEAL}};
    for (int n = 0; n < 4; ++n)
        g.sprite("warp_pipe" + std::to_string(n + 1), atCell(warpPipe(colours[n][0], colours[n][1], colours[n][2])));
}

}  // namespace artgen
