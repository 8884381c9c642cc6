#include "artgen/Lasers.hpp"

#include <cmath>

#include "artgen/Frames.hpp"
#include "artgen/Particles.hpp"
#include "artgen/Shapes.hpp"
#include "rooms/WorldUnits.hpp"

namespace artgen {

namespace {

constexpr int kTile = quorvex::WorldUnits::TILE_SIZE_IN_PIXELS;  // one cell, art pixels
constexpr float kCentre = 8;

Image wallEmitter(bool bright) {
    Image img(kTile, kTile);
    // Mounting plate against the wall on the left, nozzle to the right.
    img.fillRect(0, 2, 4, 12, pal::SHADOW);
    img.fillRect(1, 3, 2, 10, pal::STEEL);
    img.fillRect(4, 4, 7, 8, pal::STEEL);
    img.fillRect(4, 4, 7, 1, pal::SILVER);
    img.fillRect(4, 11, 7, 1, pal::SHADOW);
    img.fillRect(11, 5, 3, 6, pal::SHADOW);
    img.fillRect(13, 6, 2, 4, bright ? pal::CREAM : pal::ORANGE);
    img.fillRect(6, 7, 3, 2, bright ? pal::RED : pal::BLOOD);
    img.outline(pal::INK);
    glowUnder(img, 14, 8, bright ? 5 : 4, pal::RED, bright ? 120 : 80);
    return img;
}

Image beam(int frame) {
    // Stretched sideways by the game, so every column is the same.
    constexpr int h = 5;
    const Rgba rows[2][h] = {{pal::RED, pal::ORANGE, pal::CREAM, pal::ORANGE, pal::RED},
                             {pal::BLOOD, pal::RED, pal::WHITE, pal::RED, pal::BLOOD}};
    Image img(kTile, h);
    for (int y = 0; y < h; ++y) img.fillRect(0, y, kTile, 1, rows[frame][y]);
    img = img.resized(kTile, h);
    for (int x = 0; x < kTile; ++x) {
        img.set(x, 0, rows[frame][0].withAlpha(150));
        img.set(x, h - 1, rows[frame][h - 1].withAlpha(150));
    }
    return img;
}

std::vector<Frame> sparks() {
    BurstSettings s;
    s.width = s.height = 16;
    s.count = 7;
    s.frames = 12;
    s.minSpeed = 0.8;
    s.maxSpeed = 1.8;
    s.drag = 0.8;
    s.streaks = true;
    s.minLife = 0.4;
    s.seed = 41;
    auto a = burst(s);
    s.seed = 42;
    auto b = burst(s);
    // Two overlapping bursts half a cycle apart keep the hit point busy.
    std::vector<Frame> out;
    for (int i = 0; i < 12; ++i) {
        Image img = a[i];
        img.blit(b[(i + 6) % 12], 0, 0);
        img.fillCircle(8, 8, i % 2 ? 2 : 1.5, i % 3 ? pal::CREAM : pal::WHITE);
        glowUnder(img, 8, 8, 6, pal::ORANGE, 90);
        out.push_back(centred(std::move(img)));
    }
    return out;
}

Image pivotHub() {
    Image img(kTile, kTile);
    img.fillCircle(8, 8, 6, pal::SHADOW);
    img.fillCircle(8, 8, 5, pal::STEEL);
    img.fillCircle(7.5, 7.5, 3, pal::SILVER);
    img.fillCircle(8, 8, 2, pal::RED);
    img.set(7, 7, pal::CREAM);
    // Nozzle pointing up (the beam leaves a quarter turn ahead of the pivot's angle).
    img.fillRect(6, 0, 4, 4, pal::SHADOW);
    img.fillRect(7, 0, 2, 3, pal::ORANGE);
    img.set(7, 0, pal::CREAM);
    // Three bolts so the turn reads.
    for (auto [x, y] : {std::pair{4, 10}, {12, 10}, {8, 13}}) img.set(x, y, pal::INK);
    return img;
}

}  // namespace

void drawLasers(AtlasBuilder& atlas) {
    auto& g = atlas.group("rooms");
    g.frames("wall_laser.sprites", makeFrames(2, [](int i) {
                 return Frame{wallEmitter(i == 1), kCentre, kCentre, {}};
             }));
    g.frames("laser_beam.sprites", makeFrames(2, [](int i) {
                 return Frame{beam(i), 0, 2.5f, {}};
             }));
    g.frames("laser_beam.sparkSprites", sparks());
    // One pixel of margin all round leaves room for the outline of the nozzle.
    const Image hub = pivotHub().resized(kTile + 2, kTile + 2, 1, 1);
    constexpr float c = kCentre + 1;
    g.frames("rotating_laser.sprites", makeFrames(12, [&](int i) {
                 Image turned = hub.rotated(8.0 * i, c, c);
                 turned.outline(pal::INK);
                 return Frame{std::move(turned), c, c, {}};
             }));
}

}  // namespace artgen
