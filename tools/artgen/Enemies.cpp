#include "artgen/Enemies.hpp"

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
constexpr float kCentre = 8;
constexpr double kPi = std::numbers::pi;

struct Skin {
    Rgba body, shade, light;
};
constexpr Skin kRed{pal::RED, pal::BLOOD, pal::ORANGE};
constexpr Skin kOrange{pal::ORANGE, pal::BRICK, pal::GOLD};
constexpr Skin kViolet{pal::MAGENTA, pal::PURPLE, pal::LILAC};
constexpr Skin kVioletHot{pal::MAGENTA, pal::RED, pal::CREAM};

// ---- walker ---------------------------------------------------------------------

// The shell, facing left; 'R' body, 'r' shade, 'o' light, 'w' eye.
Image walkerShell(const Skin& s) {
    Image img = Image::fromRows({
        "....kkkkkk....",
        "..kkoooRRRkk..",
        ".kooRRRRRRRrk.",
        ".koRwwwRRRRrk.",
        "kRRwwwwRRRRRrk",
        "kRRwwwwRRRRRrk",
        "kRRRwwRRRRRrrk",
        "krRRRRRRRRrrrk",
        ".krrrrrrrrrrk.",
        "..kkkkkkkkkk..",
    });
    img.recolour(pal::RED, s.body);
    img.recolour(pal::BLOOD, s.shade);
    img.recolour(pal::ORANGE, s.light);
    return img;
}

enum class Mood { Calm, Sleepy, Angry };

Image walker(const Skin& s, Mood mood, int frame, bool spiky, int lean) {
    Image img(kTile, kTile);
    // Two pairs of legs stepping in turn, one step per three frames.
    const int phase = frame % 12;
    const double a = phase * 2 * kPi / 12;
    const int bob = (phase % 6 < 3) ? 0 : 1;
    for (int leg = 0; leg < 2; ++leg) {
        const double p = a + leg * kPi;
        const int hipX = leg == 0 ? 5 : 10;
        const int footX = hipX + static_cast<int>(std::lround(2 * std::cos(p)));
        const int lift = std::sin(p) > 0.3 ? 1 : 0;
        img.line(hipX, 12, footX, 15 - lift, pal::INK);
        img.line(hipX + 1, 12, footX + 1, 15 - lift, pal::SHADOW);
        img.fillRect(footX - 1, 15 - lift, 3, 1, pal::INK);
    }
    Image shell = walkerShell(s);
    // Eye: pupil looks ahead (left); the mood sets lid and colour.
    const Rgba pupil = mood == Mood::Angry ? pal::RED : pal::INK;
    shell.set(3, 4, pupil), shell.set(4, 4, pupil);
    shell.set(3, 5, pupil);
    if (mood == Mood::Sleepy)
        shell.fillRect(3, 3, 4, 2, s.shade), shell.fillRect(3, 3, 4, 1, pal::INK);
    if (mood == Mood::Angry) shell.fillRect(2, 2, 5, 1, pal::INK), shell.set(6, 3, pal::INK);
    img.blit(shell, 1 - lean, 3 + bob);
    if (spiky)
        for (int k = 0; k < 3; ++k) spikeUp(img, 4 + k * 3 - lean, 4 + bob, 3, 3);
    return img;
}

Image chargeDust(int frame) {
    // Speed puffs kicked up behind a charging walker (on its right).
    Image img(kTile, kTile);
    for (int k = 0; k < 3; ++k) {
        const int age = (frame + k * 4) % 12;
        const int x = 12 + age / 3, y = 14 - age / 4;
        if (age < 9) img.set(x, y, age < 4 ? pal::SILVER : pal::STEEL);
    }
    // Speed lines streaming off its back.
    img.fillRect(13, 5, 3, 1, pal::WHITE);
    img.fillRect(14, 8, 2, 1, pal::SILVER);
    img.fillRect(13, 11, 3, 1, pal::WHITE);
    return img;
}

std::vector<Frame> walkerList(const Skin& s, Mood mood, bool spiky, bool charging) {
    return makeFrames(12, [&](int i) {
        Image img = walker(s, mood, charging ? i * 2 : i, spiky, charging ? 1 : 0);
        if (charging) {
            img.blit(chargeDust(i), 0, 0);
            glowUnder(img, 4, 8, 5, pal::RED, 60);
        }
        return Frame{std::move(img), kCentre, kCentre, {}};
    });
}

std::vector<Frame> turnList() {
    // The charger spins round on the spot: squeezed to its edge, then shown
    // from the other side; the game mirrors it when the turn ends.
    const Image body = walker(kVioletHot, Mood::Angry, 0, false, 0);
    return makeFrames(16, [&](int i) {
        const double sx = std::cos(kPi * i / 15.0);
        Image img = std::abs(sx) < 0.12 ? body.scaledAbout(0.12, 1, 8, 8)
                                        : body.scaledAbout(std::abs(sx), 1, 8, 8);
        if (sx < 0) img = img.mirroredX();
        // A squash at the start and a hop in the middle sell the effort.
        if (i >= 5 && i <= 10) img = img.resized(kTile, kTile, 0, -1);
        return Frame{std::move(img), kCentre, kCentre, {}};
    });
}

// ---- destruction -----------------------------------------------------------------

std::vector<Frame> impact(int seed, Rgba tint) {
    BurstSettings s;
    s.width = s.height = 32;
    s.count = 18;
    s.frames = 14;
    s.minSpeed = 0.7;
    s.maxSpeed = 2.2;
    s.drag = 0.85;
    s.size = 3;
    s.endSize = 1;
    s.startRadius = 2;
    s.ramp = {pal::WHITE, pal::CREAM, pal::GOLD, tint, pal::BLOOD, pal::SHADOW};
    s.seed = seed;
    auto frames = burst(s);
    std::vector<Frame> out;
    for (int i = 0; i < 14; ++i) {
        Image img(32, 32);
        if (i < 3) img.circle(16, 16, 4 + i * 3, pal::WHITE);
        if (i < 2) img.fillCircle(16, 16, 5 - i * 2, pal::CREAM);
        img.blit(frames[i], 0, 0);
        out.push_back(centred(std::move(img)));
    }
    return out;
}

std::vector<Frame> debris(const Skin& s, int seed) {
    // Ten different bits: shell plates, bolts, a leg, the eye.
    std::vector<Frame> out;
    for (int i = 0; i < 10; ++i) {
        Image img(8, 8);
        const int kind = i % 5;
        switch (kind) {
            case 0:  // curved plate
                img.fillRect(1, 2, 5, 3, s.body);
                img.fillRect(1, 2, 5, 1, s.light);
                img.fillRect(2 + (i / 5), 5, 3, 1, s.shade);
                break;
            case 1:  // bolt
                img.fillRect(2, 2, 3, 3, pal::SILVER);
                img.set(3, 3, pal::STEEL);
                break;
            case 2:  // leg
                img.line(1, 1 + i / 5, 5, 6, pal::SHADOW);
                img.set(6, 6, pal::STEEL);
                break;
            case 3:  // shard
                img.fillRect(2, 1, 2, 5, s.shade);
                img.fillRect(4, 3, 1 + i / 5, 2, s.body);
                break;
            default:  // eye
                img.fillRect(2, 2, 3 + i / 5, 3, pal::WHITE);
                img.set(3, 3, pal::INK);
                break;
        }
        img.set(static_cast<int>(hash3(i, 0, seed) % 2) + 1, 1, s.light);
        img.outline(pal::INK);
        out.push_back(centred(std::move(img)));
    }
    return out;
}

// ---- hopper -------------------------------------------------------------------

// squash: body height factor; legs: 0 folded, 1 standing, 2 stretched
constexpr int kHopper = 20;  // canvas: room for the somersault's corners
constexpr float kHopperPivot = 10;

Image hopper(double squash, int legs) {
    Image img(kTile, kTile);
    const double bodyH = 4.0 * squash;
    const double footY = 15;
    const double bodyBottom = footY - (legs == 0 ? 1 : legs == 1 ? 3 : 5);
    const double cy = bodyBottom - bodyH;
    // Springy legs: a zig-zag on each side.
    for (int side : {4, 11}) {
        if (legs == 0) {
            img.fillRect(side - 1, static_cast<int>(footY) - 1, 3, 2, pal::BRICK);
        } else {
            const int top = static_cast<int>(bodyBottom), h = static_cast<int>(footY) - top;
            for (int y = 0; y <= h; ++y) img.set(side + ((y / 2) % 2 ? 1 : 0), top + y, pal::STEEL);
            img.fillRect(side - 1, static_cast<int>(footY), 3, 1, pal::BRICK);
        }
    }
    img.fillEllipse(8, cy, 6, bodyH + 0.5, pal::GOLD);
    img.fillEllipse(8, cy + bodyH * 0.4, 5, bodyH * 0.5, pal::ORANGE);
    // Big eyes on top, looking left.
    for (int ex : {4, 9}) {
        img.fillCircle(ex + 0.5, cy - bodyH + 0.5, 2, pal::WHITE);
        img.set(ex - 1 + 1, static_cast<int>(cy - bodyH), pal::INK);
    }
    img.fillRect(2, static_cast<int>(cy + 1), 4, 1, pal::BLOOD);  // mouth
    img.outline(pal::INK);
    return img.resized(kHopper, kHopper, 2, 2);
}

std::vector<Frame> hopperIdle() {
    return makeFrames(12, [](int i) {
        const double breath = 1.0 - 0.12 * (0.5 - 0.5 * std::cos(2 * kPi * i / 12));
        return Frame{hopper(breath, 1), kHopperPivot, kHopperPivot, {}};
    });
}

std::vector<Frame> hopperJump() {
    // 0-2 crouch, 3-5 launch, 6-11 rise with the legs trailing (11 is the
    // pose held on the way down), 12-23 a forward somersault back to it.
    std::vector<Frame> out;
    constexpr double squash[6] = {0.85, 0.7, 0.6, 1.25, 1.2, 1.1};
    for (int i = 0; i < 6; ++i)
        out.push_back({hopper(squash[i], i < 3 ? 0 : 2), kHopperPivot, kHopperPivot, {}});
    const Image air = hopper(1.0, 2);
    for (int i = 6; i < 12; ++i) out.push_back({air, kHopperPivot, kHopperPivot, {}});
    out[6].image = hopper(1.05, 2);
    out[8].image = hopper(1.0, 1);
    for (int j = 0; j < 12; ++j) {
        Image spun = air.rotated(30.0 * (j + 1), kHopperPivot, kHopperPivot + 1);
        out.push_back({std::move(spun), kHopperPivot, kHopperPivot, {}});
    }
    return out;
}

// ---- wielder --------------------------------------------------------------------

constexpr int kWielderH = 24;
constexpr int kWielderMargin = 8;  // pixels left of the figure for the sparks
constexpr int kWielderW = kTile + kWielderMargin;

Image welder(int frame) {
    // A worker bot in the background, torch in hand; frame 0 walks, the rest
    // weld with the visor down and cold sparks spraying.
    Image img(kTile, kWielderH);
    const bool welding = frame > 0;
    img.fillRect(5, 13, 2, 9, pal::DEEP_TEAL);
    img.fillRect(9, 13, 2, 9, pal::DEEP_TEAL);
    img.fillRect(4, 22, 3, 2, pal::SHADOW), img.fillRect(9, 22, 3, 2, pal::SHADOW);
    img.fillRect(4, 7, 8, 7, pal::TEAL);
    img.fillRect(4, 7, 8, 1, pal::CYAN);
    img.fillRect(5, 2, 6, 5, pal::SILVER);
    img.fillRect(5, 2, 6, 1, pal::WHITE);
    img.fillRect(5, 4, 6, 2, welding ? pal::INK : pal::NAVY);
    if (!welding) img.set(6, 4, pal::CYAN);
    // Arm and torch, reaching left to the work.
    img.line(4, 9, 1, welding ? 11 : 13, pal::DEEP_TEAL);
    img.fillRect(0, welding ? 11 : 13, 2, 2, pal::STEEL);
    img.outline(pal::INK);
    // The figure stands at the right of a wider canvas so the sparks have
    // room on its left, where it works.
    Image out = img.resized(kWielderW, kWielderH, kWielderMargin, 0);
    if (welding) {
        const double tx = kWielderMargin + 0.5, ty = 12.5;  // the torch tip
        glowUnder(out, tx, ty, 4, pal::CYAN, 110);
        for (int k = 0; k < 9; ++k) {
            const int age = (frame + k * 2) % 8;
            const double ang = noiseRange(k, (frame + k * 2) / 8, 71, 1.9, 3.9);
            const double x = tx + std::cos(ang) * age * 1.1;
            const double y = ty - std::sin(ang) * age * 1.1 + age * age * 0.2;
            out.set(static_cast<int>(x), static_cast<int>(y),
                    age < 2   ? pal::WHITE
                    : age < 5 ? pal::CYAN
                              : pal::SKY);
        }
        out.set(kWielderMargin, 12, frame % 2 ? pal::WHITE : pal::CYAN);
        out.set(kWielderMargin - 1, 12, pal::WHITE);
    }
    return out;
}

}  // namespace

void drawEnemies(AtlasBuilder& atlas) {
    auto& g = atlas.group("rooms");
    g.frames("enemy1.animSprites1", walkerList(kRed, Mood::Calm, false, false));
    g.frames("enemy1.animSprites2", walkerList(kOrange, Mood::Calm, true, false));
    g.frames("enemy1.inactiveSprites3", walkerList(kViolet, Mood::Sleepy, false, false));
    g.frames("enemy1.animSprites3", walkerList(kVioletHot, Mood::Angry, false, true));
    g.frames("enemy1.turnSprites", turnList());
    g.frames("enemy1.impactSprites", impact(81, pal::RED));
    g.frames("enemy1.debrisSprites", debris(kRed, 82));

    g.frames("hopper.idleSprites", hopperIdle());
    g.frames("hopper.jumpSprites", hopperJump());
    g.frames("hopper.impactSprites", impact(91, pal::ORANGE));
    g.frames("hopper.debrisSprites", debris(kOrange, 92));

    // The pivot is the figure's top-left, as if it were a cell-sized picture.
    g.frames("wielder.sprites", makeFrames(15, [](int i) {
                 return Frame{welder(i), kWielderMargin, 0, {}};
             }));
}

}  // namespace artgen
