/*
 * Paints a wall cannon and its bullet pixel by pixel and files both as frame lists in the "rooms"
 * group. One painter draws the cannon from heat, recoil and flash, and the list builder turns each
 * frame index into those three values. The bullet list joins the flight frames and the burst
 * frames, so the place of each picture in the list is part of the contract. drawCannons is the
 * entry point and keeps no state between calls.
 */
#include "artgen/Cannons.hpp"

#include <cmath>

#include "artgen/Frames.hpp"
#include "artgen/Particles.hpp"
#include "artgen/Shapes.hpp"
#include "rooms/WorldUnits.hpp"

namespace artgen {

namespace {

constexpr int kTile = quorvex::WorldUnits::TILE_SIZE_IN_PIXELS;  // one cell, art pixels
constexpr int kCannonFrames = 50;
// Frames before this one charge, 17 to 48 recoil and cool, and kRestFrame shows the cold cannon.
constexpr int kFireFrame = 16;  // the cannon fires when it shows this frame
constexpr int kRestFrame = 49;

// heat 0..1 colours the muzzle; recoil pushes the barrel right in pixels.
Image cannon(double heat, int recoil, bool flash) {
    Image img(kTile, kTile);
    // Housing, bolted into the wall on the right.
    img.fillRect(6, 1, 10, 14, pal::SHADOW);
    img.fillRect(7, 2, 8, 12, pal::STEEL);
    img.fillRect(7, 2, 8, 1, pal::SILVER);
    img.fillRect(7, 6, 8, 4, pal::RED);
    img.fillRect(7, 6, 8, 1, pal::ORANGE);
    img.fillRect(7, 9, 8, 1, pal::BLOOD);
    img.set(8, 3, pal::INK), img.set(13, 3, pal::INK), img.set(8, 12, pal::INK),
        img.set(13, 12, pal::INK);
    // Barrel pointing left.
    const int bx = 1 + recoil;
    // The barrel is painted over the housing, so a recoil of 2 moves it from columns 1-7 to 3-9
    // and it seems to slide inside.
    img.fillRect(bx, 4, 7, 8, pal::SHADOW);
    img.fillRect(bx, 5, 7, 2, pal::SILVER);
    img.fillRect(bx, 10, 7, 1, pal::INK);
    img.fillRect(bx, 3, 2, 10, pal::STEEL);
    img.fillRect(bx, 3, 2, 1, pal::SILVER);
    // The bore glows as the shot charges.
    const Rgba bore = heat > 0.85   ? pal::CREAM
                      : heat > 0.6  ? pal::GOLD
                      : heat > 0.35 ? pal::ORANGE
                      : heat > 0.1  ? pal::RED
                                    : pal::INK;
    img.fillRect(bx, 7, 3, 2, bore);
    // The outline comes before the glow and the flash, so neither gets an ink edge.
    img.outline(pal::INK);
    if (heat > 0.1)
        glowUnder(img, bx + 1, 8, 2 + heat * 4, pal::ORANGE, static_cast<int>(60 + 80 * heat));
    if (flash) {
        img.fillCircle(1, 8, 3, pal::WHITE);
        img.fillCircle(0, 8, 2, pal::CREAM);
    }
    return img;
}

std::vector<Frame> cannonFrames() {
    return makeFrames(kCannonFrames, [](int i) {
        // Heat climbs in sixteenths. Frame 0 has 0.0625 and a dark bore, frame 1 has 0.125 and
        // turns red, and frame 13 has 0.875 and reaches cream.
        if (i < kFireFrame)
            return atCell(cannon(static_cast<double>(i + 1) / kFireFrame, 0, false));
        if (i == kFireFrame) return atCell(cannon(1, 2, true));
        if (i == kRestFrame) return atCell(cannon(0, 0, false));
        // Recoil springs back over a few frames while the bore cools.
        const int since = i - kFireFrame;
        // Full recoil holds through frame 18, half through 21, and the barrel is home from 22.
        const int recoil = since < 3 ? 2 : since < 6 ? 1 : 0;
        // The clamp matters from frame 43, where 0.8 - 27 * 0.03 would fall below zero.
        const double heat = std::max(0.0, 0.8 - since * 0.03);
        return atCell(cannon(heat, recoil, false));
    });
}

constexpr int kBulletSize = 16;

Image bulletFlight(int i) {
    Image img(kBulletSize, kBulletSize);
    // A hot slug heading left with a flickering tail to the right.
    const int tail = 5 + (i % 4 == 1 ? 2 : i % 4 == 3 ? 1 : 0);
    for (int k = 0; k < tail; ++k) {
        const Rgba c = k < 2 ? pal::GOLD : k < 4 ? pal::ORANGE : pal::RED;
        const int y0 = 8 - (k < 3 ? 1 : 0), h = k < 3 ? 2 : 1;
        img.fillRect(8 + k, y0, 1, h, c);
        // Sparks sit only on the thin part of the tail and swap between odd and even columns each
        // frame, which makes it flicker.
        if (k % 2 == i % 2 && k > 2) img.set(8 + k, 8 + (k % 3) - 1, pal::BLOOD);
    }
    img.fillCircle(6.5, 8, 3, pal::ORANGE);
    img.fillCircle(6, 8, 2, i % 2 ? pal::CREAM : pal::GOLD);
    img.set(5, 7, pal::WHITE);
    img.outline(pal::BLOOD);
    glowUnder(img, 6.5, 8, 6, pal::ORANGE, 70);
    return img;
}

std::vector<Image> bulletBurst() {
    BurstSettings s;
    s.width = s.height = kBulletSize + 8;
    s.count = 12;
    s.frames = 17;
    s.minSpeed = 0.5;
    s.maxSpeed = 1.6;
    s.drag = 0.85;
    s.size = 3;
    s.endSize = 1;
    s.ramp = fireRamp();
    s.seed = 5;
    auto frames = burst(s);
    // The white flash shrinks through radii 5, 3.5 and 2 around the middle of the 24-pixel burst
    // canvas; changing the canvas size means moving this centre too.
    for (int i = 0; i < 3; ++i) frames[i].fillCircle(12, 12, 5 - i * 1.5, pal::WHITE);
    return frames;
}

}  // namespace

void drawCannons(AtlasBuilder& atlas) {
    auto& g = atlas.group("rooms");
    g.frames("tile_cannon_0.animSprites", cannonFrames());
    std::vector<Frame> bullet = makeFrames(16, [](int i) { return centred(bulletFlight(i)); });
    // The burst must follow all 16 flight frames, so that it starts at index 16.
    for (auto& img : bulletBurst()) bullet.push_back(centred(std::move(img)));
    g.frames("bullet_anim.animSprites", std::move(bullet));
}

}  // namespace artgen
