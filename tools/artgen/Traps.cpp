#include "artgen/Traps.hpp"

#include <cmath>

#include "artgen/Frames.hpp"
#include "artgen/Noise.hpp"
#include "artgen/Particles.hpp"
#include "artgen/Shapes.hpp"
#include "rooms/WorldUnits.hpp"

namespace artgen {

namespace {

constexpr int kTile = quorvex::WorldUnits::TILE_SIZE_IN_PIXELS;  // one cell, art pixels

// ---- spikes ------------------------------------------------------------------

Image floorSpikes(int height) {
    Image img(kTile, kTile);
    for (int i = 0; i < 4; ++i) spikeUp(img, i * 4, 13, 4, height);
    img.fillRect(0, 13, kTile, 3, pal::SHADOW);
    img.fillRect(0, 13, kTile, 1, pal::STEEL);
    img.fillRect(0, 15, kTile, 1, pal::INK);
    for (int x = 2; x < kTile; x += 4) img.set(x, 14, pal::INK);
    return img;
}

std::vector<Frame> trapFrames() {
    // Frame 0 shows only the tips breaking through; the spikes are fully out
    // by frame 2 (when the trap turns deadly) and settle with a small overshoot.
    constexpr int heights[] = {3, 7, 11, 10, 9};
    return makeFrames(5, [&](int i) { return atCell(floorSpikes(heights[i])); });
}

// ---- icicle ------------------------------------------------------------------

constexpr int kIcicleW = 16, kIcicleH = 28;  // the tip sits 27 pixels below the origin

Image icicleShape(int shine) {
    Image img(kIcicleW, kIcicleH);
    for (int y = 0; y < kIcicleH - 1; ++y) {
        const double t = static_cast<double>(y) / (kIcicleH - 2);
        const double hw = 4.0 * (1 - t) + 0.5;
        for (int x = 0; x < kIcicleW; ++x) {
            const double dx = x + 0.5 - 8;
            if (std::abs(dx) > hw) continue;
            Rgba c = dx < -hw / 3 ? pal::WHITE : dx < hw / 3 ? pal::CYAN : pal::SKY;
            img.set(x, y, c);
        }
    }
    // A glint running down the ice.
    if (shine >= 0) {
        for (int k = 0; k < 3; ++k) img.set(7, shine + k, pal::WHITE);
        img.set(8, shine + 1, pal::WHITE);
    }
    img.outline(pal::INK);
    return img;
}

Image icicleWarning(int frame) {
    if (frame == 0) return icicleShape(-1);
    // The shake grows from a pixel to two and speeds up; a red warning edge
    // blinks faster towards the drop.
    const int amp = frame < 20 ? 1 : 2;
    const int period = frame < 14 ? 4 : frame < 28 ? 3 : 2;
    const int dx = ((frame / period) % 2 == 0) ? amp : -amp;
    Image base = icicleShape(-1);
    const bool flash = (frame / period) % 2 == 0 && frame > 6;
    if (flash) base.recolour(pal::INK, pal::RED);
    Image out(kIcicleW, kIcicleH);
    out.blit(base, dx, 0);
    return out;
}

Image icicleMount(int frame) {
    // Frost clinging to the ceiling; the icicle hangs out of it. Cracks grow
    // during the warning; after the drop only a broken socket stays.
    Image img(kTile, kTile);
    const bool gone = frame == 41;
    for (int x = 0; x < kTile; ++x) {
        const int h = 3 + static_cast<int>(hash3(x, 0, 11) % 3) + (x >= 4 && x < 12 ? 3 : 0);
        for (int y = 0; y < h; ++y)
            img.set(x, y, y < 2 ? pal::WHITE : y < h - 1 ? pal::CYAN : pal::SKY);
    }
    if (gone) {
        img.fillRect(5, 5, 6, 3, pal::CLEAR);
        img.fillRect(6, 4, 4, 1, pal::NAVY);
    }
    img.outline(pal::INK);
    img.fillRect(0, 0, kTile, 1, pal::WHITE);
    if (frame >= 1 && frame <= 40) {
        const int cracks = 1 + frame / 10;
        for (int c = 0; c < cracks; ++c) {
            const int x = 4 + static_cast<int>(hash3(c, 1, 12) % 8);
            img.line(x, 1, x + (c % 2 ? 1 : -1), 5, pal::BLUE);
        }
        // Crumbs of frost shaking loose.
        if (frame % 4 < 2) img.set(3 + frame % 10, 7 + (frame % 3), pal::WHITE);
    }
    return img;
}

std::vector<Frame> icicleBreak() {
    // Frames 0-3 crack the ice in place (its collider still kills), then it
    // bursts into shards that fall away.
    constexpr int w = 32, h = 36;
    constexpr float pivotX = 16, pivotY = 8;  // the icicle's origin after the break move
    BurstSettings s;
    s.width = w;
    s.height = h;
    s.originX = 16;
    s.originY = 20;  // the lower icicle, which struck
    s.startRadius = 6;
    s.size = 2;
    s.endSize = 1;
    s.count = 22;
    s.frames = 14;
    s.minSpeed = 0.8;
    s.maxSpeed = 2.2;
    s.angle = 90;
    s.spread = 200;
    s.drag = 0.92;
    s.gravity = 0.25;
    s.streaks = true;
    s.minLife = 0.5;
    s.ramp = {pal::WHITE, pal::CYAN, pal::CYAN, pal::SKY, pal::BLUE};
    s.seed = 31;
    auto shards = burst(s);
    std::vector<Frame> out;
    for (int i = 0; i < 4; ++i) {
        Image img(w, h);
        img.blit(icicleShape(-1), 8, static_cast<int>(pivotY) - 8);
        for (int k = 0; k <= i; ++k)
            img.line(12 + k * 2, 24 - k * 5, 15 - k, 18 - k * 4, pal::BLUE);
        out.push_back({std::move(img), pivotX, pivotY, {}});
    }
    for (auto& img : shards) out.push_back({std::move(img), pivotX, pivotY, {}});
    return out;
}

// ---- mine ----------------------------------------------------------------

Image mineBody(bool lit) {
    Image img(kTile, kTile);
    img.fillEllipse(8, 12, 6.5, 5, pal::SHADOW);
    img.fillEllipse(7, 11, 4, 2.5, pal::STEEL);
    img.fillRect(1, 13, 14, 3, pal::SHADOW);
    img.fillRect(1, 15, 14, 1, pal::INK);
    for (int x = 3; x < 14; x += 4) img.set(x, 14, pal::BLOOD);
    img.fillRect(7, 4, 2, 3, pal::INK);
    img.fillRect(6, 3, 4, 2, lit ? pal::RED : pal::BLOOD);
    if (lit) {
        img.set(7, 3, pal::CREAM);
        glowUnder(img, 8, 4, 5, pal::RED, 110);
    }
    img.outline(pal::INK);
    return img;
}

std::vector<Frame> mineIdle() {
    // A double blink each loop: lit on frames 0-1 and 4-5 of 15.
    return makeFrames(15, [](int i) { return atCell(mineBody(i < 2 || (i >= 4 && i < 6))); });
}

std::vector<Frame> mineExplosion() {
    constexpr int size = 48;
    BurstSettings fire;
    fire.width = fire.height = size;
    fire.count = 26;
    fire.frames = 17;
    fire.minSpeed = 0.6;
    fire.maxSpeed = 2.6;
    fire.drag = 0.86;
    fire.gravity = -0.05;  // hot smoke rises
    fire.size = 4;
    fire.endSize = 1.5;
    fire.startRadius = 3;
    fire.ramp = fireRamp();
    fire.seed = 17;
    BurstSettings sparks = fire;
    sparks.count = 14;
    sparks.size = sparks.endSize = 1;
    sparks.minSpeed = 2;
    sparks.maxSpeed = 4;
    sparks.drag = 0.9;
    sparks.gravity = 0.15;
    sparks.streaks = true;
    sparks.seed = 18;
    auto f = burst(fire), s = burst(sparks);
    std::vector<Frame> out;
    for (int i = 0; i < 17; ++i) {
        Image img(size, size);
        // The flash: a white disc that shrinks over the first frames.
        if (i < 4) img.fillCircle(24, 24, 9 - i * 2, i < 2 ? pal::WHITE : pal::CREAM);
        img.blit(f[i], 0, 0);
        img.blit(s[i], 0, 0);
        out.push_back(centred(std::move(img)));
    }
    return out;
}

}  // namespace

void drawTraps(AtlasBuilder& atlas) {
    auto& g = atlas.group("rooms");
    g.sprite("spikes_0", atCell(floorSpikes(9)));
    g.frames("trap_spikes.animSprites", trapFrames());

    g.sprite("icicle_wall", atCell(icicleMount(0)));
    g.frames("icicle.animTileSprites",
             makeFrames(42, [](int i) { return atCell(icicleMount(i)); }));
    g.frames("icicle.animWarningSprites",
             makeFrames(41, [](int i) { return atCell(icicleWarning(i)); }));
    g.frames("icicle.animSprites",
             makeFrames(12, [](int i) { return atCell(icicleShape(i < 8 ? i * 3 : -1)); }));
    g.frames("icicle.animBreakSprites", icicleBreak());

    g.frames("mine.animSprites", mineIdle());
    g.frames("mine.explosionSprites", mineExplosion());
}

}  // namespace artgen
