/*
 * Draws the short effect animations that accompany the character and stores them in the "actors"
 * group under one template prefix. Each builder works out its shapes from the frame index alone
 * and returns a list of pictures with pivots. Effects that play around a point use a centred
 * pivot, while the landing puff, the wall impact and the teleport set their own so that they line
 * up with ground, wall or figure. Only the skateboard and the ninja read pixel sources; the rest
 * is painted from shapes.
 */
#include "artgen/CharacterEffects.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "artgen/CharacterPoses.hpp"
#include "artgen/Figure.hpp"
#include "artgen/Frames.hpp"

namespace artgen {

namespace {

const std::string kTemplate = "blue_rodent.";
constexpr double kPi = std::numbers::pi;

// A hazard's end: a hot white core, a red-orange star and sparks that fly
// out and cool, 24 frames.
std::vector<Frame> deathImpact() {
    constexpr int kFrames = 24, kSize = 48;
    std::vector<Frame> out;
    for (int i = 0; i < kFrames; ++i) {
        Image img(kSize, kSize);
        // Dividing by kFrames - 1 makes t reach exactly 1 on the last frame, so the distances
        // below run their full range.
        const double t = static_cast<double>(i) / (kFrames - 1);
        const double c = kSize / 2.0;
        if (i < 6) img.fillCircle(c, c, 3 + i * 1.6, i < 3 ? pal::WHITE : pal::CREAM);
        const double ring = 6 + t * 16;
        // The ring joins while the core is still showing. It grows from about radius 7 here to 22,
        // which stays inside the 24-pixel half width.
        if (i >= 2) {
            img.circle(c, c, ring, i < 10 ? pal::GOLD : (i < 17 ? pal::ORANGE : pal::RED));
            if (i < 14) img.circle(c, c, ring - 1, i < 8 ? pal::ORANGE : pal::RED);
        }
        const int rays = 8;
        for (int r = 0; r < rays; ++r) {
            // Odd rays are turned by another 0.2 radians, so the star looks uneven.
            const double a = r * 2 * kPi / rays + (r % 2) * 0.2;
            const double inner = 4 + t * 14, outer = inner + 8 * (1 - t);
            // A ray is 8 * (1 - t) long, so it moves outward while it shrinks. From frame 21 it is
            // shorter than a pixel and is dropped, as otherwise it would remain as a stray dot.
            if (outer - inner < 1) continue;
            const Rgba col = i < 8 ? pal::CREAM : (i < 16 ? pal::GOLD : pal::RED);
            img.line(static_cast<int>(c + inner * std::cos(a)),
                     static_cast<int>(c + inner * std::sin(a)),
                     static_cast<int>(c + outer * std::cos(a)),
                     static_cast<int>(c + outer * std::sin(a)), col);
        }
        for (int s = 0; s < 6; ++s) {
            const double a = s * 2 * kPi / 6 + 0.5;
            const double d = 6 + t * 20;
            const Rgba col = i < 14 ? pal::ORANGE : pal::BLOOD;
            img.fillRect(static_cast<int>(c + d * std::cos(a)),
                         static_cast<int>(c + d * std::sin(a)), i < 16 ? 2 : 1, i < 16 ? 2 : 1,
                         col);
        }
        // Fading starts at frame 17 with 14 and loses 2 a frame, ending at 2 on frame 23, so the
        // last picture is thin but not empty.
        out.push_back(centred(i > 16 ? img.ditherFaded(std::max(2, 16 - (i - 16) * 2)) : img));
    }
    return out;
}

// Rings of cool light drawn inward, towards the character, 16 frames looping.
std::vector<Frame> magnetField() {
    constexpr int kFrames = 16, kSize = 44;
    std::vector<Frame> out;
    for (int i = 0; i < kFrames; ++i) {
        Image img(kSize, kSize);
        const double c = kSize / 2.0;
        for (int ring = 0; ring < 2; ++ring) {
            // The phase falls by 1/16 a frame and wraps, so a ring shrinks from near radius 20 to
            // 8 and then starts again outside. The second ring runs half a cycle apart. Starting
            // from 1.0 keeps the argument positive, because fmod of a negative number would give a
            // negative phase and too small a radius.
            const double phase =
                std::fmod(1.0 - static_cast<double>(i) / kFrames + ring * 0.5, 1.0);
            const double r = 8 + phase * 12;
            img.circle(c, c, r, phase > 0.5 ? pal::SKY : pal::CYAN);
        }
        for (int s = 0; s < 4; ++s) {
            // The four glints advance 22.5 degrees a frame and finish one turn in 16 frames, so
            // the loop closes without a jump.
            const double a = s * kPi / 2 + i * 2 * kPi / kFrames;
            img.fillRect(static_cast<int>(c + 17 * std::cos(a)),
                         static_cast<int>(c + 17 * std::sin(a)), 2, 2, pal::WHITE);
        }
        out.push_back(centred(img.alphaFaded(0.8)));
    }
    return out;
}

// Dust kicked out to both sides of the feet; the pivot is the ground under
// them. 13 frames.
std::vector<Frame> landingPuff() {
    constexpr int kFrames = 13, kW = 32, kH = 12;
    std::vector<Frame> out;
    for (int i = 0; i < kFrames; ++i) {
        Image img(kW, kH);
        const double t = static_cast<double>(i) / (kFrames - 1);
        for (int side : {-1, 1}) {
            for (int p = 0; p < 3; ++p) {
                // Clumps start 3, 5 and 7 pixels from the middle and drift 10 further out,
                // mirrored by side.
                const double x = kW / 2.0 + side * (3 + p * 2 + t * 10);
                const double y = kH - 3 - p * 1.5 - t * 3;
                const double r = std::max(0.6, (2.6 - p * 0.5) * (1 - t * 0.6));
                img.fillCircle(x, y, r, p == 0 ? pal::SILVER : pal::WHITE);
            }
        }
        // Falls from 16 to 2 over the list, so some dust is left on the last frame.
        const int kept = std::clamp(static_cast<int>(16 - t * 14), 2, 16);
        // The pivot is the bottom middle of the canvas, not its centre; changing kH moves it along
        // with the dust.
        out.push_back({img.ditherFaded(kept), kW / 2.0f, static_cast<float>(kH), {}});
    }
    return out;
}

// Sparks and dust off a wall; the pivot sits on the wall face and the burst
// opens to the right (the game mirrors it for the other wall). 5 frames.
std::vector<Frame> wallImpact() {
    constexpr int kFrames = 5, kW = 14, kH = 20;
    std::vector<Frame> out;
    for (int i = 0; i < kFrames; ++i) {
        Image img(kW, kH);
        const int len = 3 + i * 2;
        // Five sparks fan out at up to 0.9 radians either way, well short of a right angle, so
        // tan(a) below stays small.
        for (int r = -2; r <= 2; ++r) {
            const double a = r * 0.45;
            const int x1 = static_cast<int>(len * std::cos(a));
            const int y1 = kH / 2 + static_cast<int>(len * std::sin(a));
            // Each spark covers only the last three columns of its ray, clamped at the wall.
            // Taking y0 from the same angle keeps the streak pointing back at the pivot.
            const int x0 = std::max(0, x1 - 3);
            const int y0 = kH / 2 + static_cast<int>(x0 * std::tan(a));
            img.line(x0, y0, x1, y1, i < 2 ? pal::WHITE : pal::SILVER);
        }
        // The bright contact mark on the wall shrinks evenly around the middle row through heights
        // 8, 6, 4 and 2, and has height 0 on the last frame.
        img.fillRect(0, kH / 2 - 4 + i, 1, 8 - 2 * i, pal::CREAM);
        // Frame 3 is faded with 11 and frame 4 with 6.
        out.push_back({i >= 3 ? img.ditherFaded(16 - (i - 2) * 5) : img, 0, kH / 2.0f, {}});
    }
    return out;
}

// The lost board tumbling end over end, 25 frames of one turn.
std::vector<Frame> skate(PixelSources& src) {
    constexpr int kFrames = 25, kSize = 20;
    const Image& board = src.get("actors/creatures.txt", "skateboard");
    Image base(kSize, kSize);
    base.blit(board, (kSize - board.width()) / 2, (kSize - board.height()) / 2);
    base.outline(pal::INK);
    std::vector<Frame> out;
    // Dividing by 25 rather than 24 gives steps of 14.4 degrees and ends at 345.6, so the first
    // picture isn't repeated when the turn loops.
    for (int i = 0; i < kFrames; ++i)
        out.push_back(centred(base.rotated(-360.0 * i / kFrames, kSize / 2.0, kSize / 2.0)));
    return out;
}

// Nine plates of the knight's armour, each flying on its own.
std::vector<Frame> knightDebris() {
    std::vector<Frame> out;
    // Adds one plate to the list. The canvas is a pixel larger on each side to leave room for the
    // outline, which is why the painters start at 1,1. The order of the calls sets the index of
    // each plate.
    auto piece = [&](int w, int h, auto paint) {
        Image img(w + 2, h + 2);
        paint(img);
        img.outline(pal::INK);
        out.push_back(centred(std::move(img)));
    };
    piece(9, 8, [](Image& m) {  // helmet
        m.fillEllipse(5, 5, 4.5, 4, pal::SILVER);
        m.fillRect(5, 5, 5, 1, pal::INK);
        m.fillRect(3, 1, 3, 2, pal::RED);
    });
    piece(4, 3, [](Image& m) { m.fillRect(1, 1, 4, 3, pal::RED); });  // plume
    piece(7, 6, [](Image& m) {                                        // breastplate
        m.fillRect(1, 1, 7, 6, pal::SILVER);
        m.fillRect(1, 5, 7, 1, pal::GOLD);
        m.set(2, 2, pal::WHITE);
    });
    for (int side = 0; side < 2; ++side) {  // shoulder plates
        piece(4, 3, [side](Image& m) {
            m.fillRect(1, 1, 4, 3, pal::SILVER);
            // The shaded pixel sits on the right for the first plate and on the left for the
            // second, making them a mirrored pair.
            m.fillRect(side ? 1 : 4, 3, 1, 1, pal::STEEL);
        });
    }
    piece(3, 3, [](Image& m) { m.fillRect(1, 1, 3, 3, pal::STEEL); });  // gauntlet
    piece(3, 5, [](Image& m) {                                          // greave
        m.fillRect(1, 1, 3, 5, pal::SILVER);
        m.fillRect(1, 3, 3, 1, pal::STEEL);
    });
    piece(4, 2, [](Image& m) { m.fillRect(1, 1, 4, 2, pal::SHADOW); });  // boot
    piece(5, 4, [](Image& m) {                                           // belt buckle
        m.fillRect(1, 2, 5, 2, pal::GOLD);
        m.set(3, 2, pal::CREAM);
    });
    return out;
}

// A puff of smoke, clumps around the centre; `grow` 0..1.
void smoke(Image& img, double cx, double cy, double grow, bool dark) {
    // Each row holds the x offset, the y offset and the radius at full growth.
    static constexpr std::array<std::array<double, 3>, 7> kClumps{{
        {0, 0, 5},
        {-5, 2, 4},
        {5, 2, 4},
        {-3, -4, 4},
        {4, -4, 3.5},
        {0, 5, 4},
        {-6, -1, 3},
    }};
    for (const auto& c : kClumps) {
        const double r = c[2] * grow;
        // At grow 0 every clump is skipped, so the first puff frame is blank.
        if (r < 0.5) continue;
        // Offsets start at half their distance and reach 1.2 times it at grow 1, so the clumps
        // drift apart as well as swell.
        img.fillCircle(cx + c[0] * (0.5 + grow * 0.7), cy + c[1] * (0.5 + grow * 0.7), r,
                       dark ? pal::SILVER : pal::WHITE);
    }
}

// The ninja's teleport: frames 0-16 he makes the seal and vanishes into smoke,
// 17 is the full cloud (also shown first when he reappears), 18-26 the cloud
// thins away. Played backwards from 16 to 0 he steps out of the smoke.
std::vector<Frame> ninjaTeleport(PixelSources& src) {
    // kOx and kOy place the figure inside the larger canvas. The same offsets are added to the
    // pivot at the end of the loop, so change them together or the ninja shifts.
    constexpr int kFrames = 27, kSize = 32, kOx = 4, kOy = 6;
    const Costume ninja{"ninja", "ninja", pal::SHADOW, pal::SHADOW, pal::SHADOW, pal::INK};
    std::vector<Frame> out;
    for (int i = 0; i < kFrames; ++i) {
        Image img(kSize, kSize);
        const double cx = kSize / 2.0, cy = kOy + 13.0;
        if (i <= 16) {
            Image fig(kSize, kSize);
            drawFigureInto(fig, src, ninja, i < 4 ? runPose(0, kRunFrames) : sealPose(), kOx, kOy);
            fig.outline(pal::INK);
            // The figure is solid through frame 8, then loses 2 a frame: 14 at frame 9 and 0 at
            // frame 16, when the smoke is fully grown.
            const int kept = i < 9 ? 16 : std::max(0, 16 - (i - 8) * 2);
            img.blit(fig.ditherFaded(kept), 0, 0);
            if (i >= 6) {
                Image puff(kSize, kSize);
                // Growth reaches 1.0 and the centre has risen to cy at frame 16, exactly where the
                // branch for frame 17 begins, so the cloud doesn't jump between the two.
                smoke(puff, cx, cy + 4 - (i - 6) * 0.4, (i - 6) / 10.0, i < 11);
                puff.outline(pal::SILVER);
                img.blit(puff, 0, 0);
            }
        } else {
            Image puff(kSize, kSize);
            // Runs from 0 at frame 17 to 1 at frame 26, where the cloud has risen 4 pixels and the
            // fade is down to 1.
            const double t = (i - 17) / 9.0;
            smoke(puff, cx, cy - t * 4, 1.0 + t * 0.3, false);
            puff.outline(pal::SILVER);
            img.blit(puff.ditherFaded(std::max(1, static_cast<int>(16 - t * 15))), 0, 0);
        }
        out.push_back(
            {std::move(img), FigureGeometry::kPivotX + kOx, FigureGeometry::kPivotY + kOy, {}});
    }
    return out;
}

// Shown above the ninja while a teleport is ready: a scroll with a down arrow
// (swipe down), facing the running direction.
Frame ninjaSign() {
    Image img(14, 14);
    img.fillRect(2, 1, 10, 9, pal::CREAM);
    img.fillRect(1, 1, 1, 9, pal::BROWN);
    img.fillRect(12, 1, 1, 9, pal::BROWN);
    img.fillRect(6, 3, 2, 4, pal::RED);
    img.line(4, 6, 6, 8, pal::RED);
    img.line(9, 6, 7, 8, pal::RED);
    img.fillRect(3, 10, 8, 2, pal::CREAM);
    img.set(10, 3, pal::RED);
    img.outline(pal::INK);
    return centred(std::move(img));
}

}  // namespace

void drawCharacterEffects(AtlasBuilder& atlas) {
    AtlasGroup& g = atlas.group("actors");
    g.frames(kTemplate + "deathImpactSprites", deathImpact());
    g.frames(kTemplate + "magnetFieldSprites", magnetField());
    g.frames(kTemplate + "landingPuffSprites", landingPuff());
    g.frames(kTemplate + "wallImpactSprites", wallImpact());
    g.frames(kTemplate + "skateSprites", skate(atlas.sources()));
    g.frames(kTemplate + "debrisSprites", knightDebris());
    g.frames(kTemplate + "ninja_teleportSprites", ninjaTeleport(atlas.sources()));
    g.sprite(kTemplate + "ninjutsuSign", ninjaSign());
}

}  // namespace artgen
