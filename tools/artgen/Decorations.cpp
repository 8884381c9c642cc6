/*
 * Draws the animated scenery of the "rooms" group from rectangles, ellipses and lines. A prop's
 * function makes one picture from a frame number or from a brightness, and drawDecorations wraps
 * the results with atCell and stores them as lists. Functions that take just a frame number go
 * through cells; the lights need a lambda that first works out their level. Drawing order within a
 * picture matters, as later shapes cover earlier ones and details set after the outline stay free
 * of ink.
 */
#include "artgen/Decorations.hpp"

#include <cmath>
#include <numbers>

#include "artgen/Frames.hpp"
#include "artgen/Noise.hpp"
#include "artgen/Shapes.hpp"
#include "rooms/WorldUnits.hpp"

namespace artgen {

namespace {

constexpr int kTile = quorvex::WorldUnits::TILE_SIZE_IN_PIXELS;  // one cell, art pixels
constexpr double kPi = std::numbers::pi;

// ---- camera -------------------------------------------------------------------

Image camera(int frame) {
    Image img(kTile, kTile);
    // Ceiling bracket.
    img.fillRect(5, 0, 6, 2, pal::SHADOW);
    img.fillRect(7, 2, 2, 2, pal::STEEL);
    // Frame 0 points 30 degrees below the horizontal, frame 6 straight down and frame 12 at 150
    // degrees.
    const double a = (30.0 + 10.0 * frame) * kPi / 180.0;  // below the horizontal, y down
    const double dx = std::cos(a), dy = std::sin(a);
    const double px = 8, py = 5;
    // The body: a thick bar from behind the swivel to the lens.
    for (double t = -3; t <= 6; t += 0.25)
        for (double s = -2; s <= 2; s += 0.25) {
            // t runs along the viewing direction and s across it, so this turns the bar about the
            // swivel at (8, 5). Quarter-pixel steps hit the pixels several times over, which
            // leaves no holes at slanting angles.
            const int x = static_cast<int>(px + dx * t - dy * s),
                      y = static_cast<int>(py + dy * t + dx * s);
            img.set(x, y, s < -1 ? pal::SILVER : pal::STEEL);
        }
    img.outline(pal::INK);
    // Half a pixel beyond the bar's end at 6. The lens and the red lamp follow the outline so that
    // ink cannot cover them.
    const int lx = static_cast<int>(px + dx * 6.5), ly = static_cast<int>(py + dy * 6.5);
    img.set(lx, ly, pal::CYAN);
    img.set(static_cast<int>(px - dx * 1 - dy * 1.5), static_cast<int>(py - dy * 1 + dx * 1.5),
            pal::RED);
    img.fillCircle(8, 4.5, 1.5, pal::SHADOW);
    return img;
}

// ---- neon star ---------------------------------------------------------------

Image star(double brightness) {
    Image img(kTile, kTile);
    // Five-pointed outline traced as one neon tube.
    std::vector<std::pair<int, int>> pts;
    for (int k = 0; k < 10; ++k) {
        // Even points lie on the outer radius and odd ones on the inner, 36 degrees apart,
        // starting at the top: point 0 is (8, 2).
        const double r = k % 2 ? 2.8 : 6.5, a = -kPi / 2 + k * kPi / 5;
        pts.push_back({static_cast<int>(std::lround(8 + r * std::cos(a))),
                       static_cast<int>(std::lround(8.5 + r * std::sin(a)))});
    }
    const Rgba tube = brightness > 0.7   ? pal::MAGENTA
                      : brightness > 0.3 ? pal::PURPLE
                                         : pal::SHADOW;
    // The remainder joins point 9 back to point 0 and closes the tube.
    for (int k = 0; k < 10; ++k)
        img.line(pts[k].first, pts[k].second, pts[(k + 1) % 10].first, pts[(k + 1) % 10].second,
                 tube);
    // Only the brightest of the three tube colours gets white tips and a glow.
    if (brightness > 0.7) {
        for (int k = 0; k < 10; k += 2) img.set(pts[k].first, pts[k].second, pal::WHITE);
        glowUnder(img, 8, 8.5, 8, pal::MAGENTA, static_cast<int>(90 * brightness));
    }
    return img;
}

// ---- props --------------------------------------------------------------------

Image ceilingLamp(double level) {
    Image img(kTile, 32);
    // The beam comes first so that the lamp's housing covers its upper end. At level 0 there is no
    // beam at all.
    if (level > 0) {
        for (int y = 5; y < 32; ++y) {
            const double hw = 2 + (y - 5) * 0.22;
            // At full level the opacity falls from 96 under the lamp to 23 at the bottom row,
            // while the half-width grows from 2 to about 7.7.
            const int alpha = static_cast<int>(level * (110 - y * 2.8));
            // A negative value would wrap to a strong opacity in the cast to eight bits.
            if (alpha <= 0) continue;
            for (int x = 0; x < kTile; ++x)
                if (std::abs(x + 0.5 - 8) <= hw)
                    img.set(x, y, pal::CYAN.withAlpha(static_cast<std::uint8_t>(alpha)));
        }
    }
    img.fillRect(7, 0, 2, 2, pal::SHADOW);
    img.fillRect(4, 2, 8, 3, pal::STEEL);
    img.fillRect(4, 2, 8, 1, pal::SILVER);
    img.fillRect(5, 5, 6, 1, level > 0.5 ? pal::WHITE : level > 0 ? pal::CYAN : pal::SHADOW);
    img.set(3, 4, pal::INK), img.set(12, 4, pal::INK);
    return img;
}

double flickerLevel(int frame) {
    // Mostly on, with two stutters in the 28-frame loop.
    constexpr double level[28] = {1, 1, 1, 1, 1, 1, 0, 1,   0.4, 1, 1, 1, 1, 1,
                                  1, 1, 1, 1, 1, 0, 0, 0.4, 0,   1, 1, 1, 1, 1};
    // Not range-checked: frame must be 0 to 27, which the 28-frame list in drawDecorations
    // ensures.
    return level[frame];
}

Image compartment(int frame) {
    Image img(kTile, kTile);
    img.fillRect(1, 1, 14, 14, pal::SHADOW);
    img.rect(1, 1, 14, 14, pal::INK);
    img.fillRect(3, 3, 10, 5, pal::INK);
    // A readout scrolling on the little screen.
    for (int x = 0; x < 10; ++x) {
        // The height depends on x + frame, so in the next frame a column takes over its right
        // neighbour's height and the readout moves left.
        const int h = 1 + static_cast<int>(hash3(x + frame, 0, 61) % 4);
        img.fillRect(3 + x, 8 - h, 1, h, x == frame % 10 ? pal::CYAN : pal::TEAL);
    }
    for (int k = 0; k < 3; ++k) img.set(4 + k * 3, 11, k == frame % 3 ? pal::LIME : pal::MOSS);
    img.fillRect(11, 10, 2, 3, pal::STEEL);
    return img;
}

Image dragonbot(int frame) {
    // A little robot dragon on a shelf, breathing and nodding.
    Image img(kTile, kTile);
    // Frames 0 to 5 hold the head up and 6 to 11 hold it a pixel lower; the tail's tip moves the
    // opposite way.
    const int bob = frame < 6 ? 0 : 1;
    img.fillRect(1, 14, 14, 2, pal::BROWN);
    img.fillRect(1, 14, 14, 1, pal::TAN);
    img.fillEllipse(8, 11 + bob * 0.5, 4.5, 3, pal::TEAL);
    img.fillRect(4, 12, 2, 2, pal::DEEP_TEAL), img.fillRect(10, 12, 2, 2, pal::DEEP_TEAL);
    img.line(12, 10, 14, 8 - bob, pal::TEAL);        // tail
    img.fillEllipse(4, 7 + bob, 2.5, 2, pal::TEAL);  // head
    img.set(3, 6 + bob, pal::LIME);                  // eye
    img.line(6, 9, 9, 8, pal::DEEP_TEAL);            // wing
    img.set(9, 7, pal::CYAN);
    if (frame >= 9) img.set(1, 8 + bob, pal::CYAN);  // a puff of steam
    if (frame >= 10) img.set(0, 7 + bob, pal::WHITE);
    img.outline(pal::INK);
    return img;
}

Image specimenTank(int frame) {
    Image img(kTile, 32);
    img.fillRect(2, 4, 12, 24, pal::DEEP_TEAL);
    img.dither(2, 4, 12, 24, pal::TEAL, 3);
    // A jelly-like creature drifting up and down, pulsing.
    const double t = 2 * kPi * frame / 24;
    // One rise and fall fills the 24 frames, with rows 12 and 18 as the limits. The pulse runs
    // twice as fast, and dividing the height by the factor that widens the body keeps its area:
    // frame 3 has radii 4.6 and about 2.6.
    const double cy = 15 + 3 * std::sin(t);
    const double squash = 1 + 0.15 * std::sin(2 * t);
    img.fillEllipse(8, cy, 4 * squash, 3 / squash, pal::LIME);
    img.fillEllipse(8, cy - 0.5, 2.5 * squash, 1.5 / squash, pal::WHITE);
    for (int k = 0; k < 3; ++k) {
        const int x = 6 + k * 2;
        // The tentacles flip every four frames, six times in the loop, so frame 23 leads cleanly
        // into frame 0.
        img.line(x, static_cast<int>(cy + 2), x + ((frame / 4 + k) % 2 ? 1 : -1),
                 static_cast<int>(cy + 5), pal::GREEN);
    }
    // Bubbles rising.
    for (int b = 0; b < 3; ++b) {
        // Climbs from row 26 to row 3 with the bubbles eight frames apart. The lid, drawn later,
        // covers row 3, so the jump back to the bottom is hidden.
        const int y = 26 - ((frame + b * 8) % 24);
        img.set(4 + b * 4, y, pal::CYAN);
    }
    img.fillRect(1, 0, 14, 4, pal::STEEL);
    img.fillRect(1, 0, 14, 1, pal::SILVER);
    img.fillRect(1, 28, 14, 4, pal::STEEL);
    img.fillRect(1, 31, 14, 1, pal::SHADOW);
    img.set(3, 30, pal::LIME);
    img.fillRect(3, 5, 1, 20, pal::CYAN.withAlpha(140));
    img.outline(pal::INK);
    return img;
}

Image pottedTree(int frame) {
    Image img(kTile, 32);
    const double sway = (frame - 5.5) / 5.5;  // -1..1 over the ping-pong
    img.fillRect(4, 25, 8, 7, pal::BRICK);
    img.fillRect(3, 24, 10, 2, pal::BROWN);
    img.fillRect(4, 31, 8, 1, pal::UMBER);
    // Only the top moves: x is 7 in frames 0 to 5, 8 up to frame 10 and 9 in frame 11. The foot
    // stays in the pot.
    img.line(8, 24, static_cast<int>(8 + sway), 12, pal::BROWN);
    for (int k = 0; k < 5; ++k) {
        const double lx = 8 + sway * (1.0 + k * 0.2) + (k % 2 ? 3 : -3);
        const double ly = 6 + k * 3.5;
        img.fillEllipse(lx, ly, 3, 2.2, k % 2 ? pal::GREEN : pal::MOSS);
        img.set(static_cast<int>(lx - 1), static_cast<int>(ly - 1), pal::LIME);
    }
    img.outline(pal::INK);
    return img;
}

Image wallLight(double level, bool small) {
    Image img(kTile, kTile);
    const double r = small ? 2 : 3;
    // Even at level 0 a glow of strength 40 remains; level 1 gives 100 and a radius two pixels
    // larger.
    glowUnder(img, 8, 8, (small ? 5 : 7) + level * 2, pal::CYAN, static_cast<int>(40 + 60 * level));
    img.fillCircle(8, 8, r + 1, pal::SHADOW);
    img.fillCircle(8, 8, r, level > 0.5 ? pal::CYAN : pal::SKY);
    img.fillCircle(7.5, 7.5, r - 1.2, pal::WHITE);
    return img;
}

Image robotEyes(int frame) {
    // Two eyes in the dark, looking left and right, blinking at the ends.
    Image img(kTile, kTile);
    // Looks left for four frames, ahead for four and right for four. The eyes are shut in frames 0
    // and 11, so a loop hides the jump from right to left.
    const int look = frame < 4 ? -1 : frame < 8 ? 0 : 1;
    const bool blink = frame == 0 || frame == 11;
    for (int e : {4, 10}) {
        if (blink) {
            img.fillRect(e, 7, 3, 1, pal::GREEN);
        } else {
            img.fillRect(e, 6, 3, 3, pal::GREEN);
            img.set(e + 1 + look, 7, pal::WHITE);
            img.set(e + 1 + look, 6, pal::LIME);
        }
    }
    return img;
}

// Takes a plain function pointer, so only functions of a frame number fit. The count n has to suit
// the cycle written into the function, such as 24 for the tank.
std::vector<Frame> cells(int n, Image (*draw)(int)) {
    return makeFrames(n, [&](int i) { return atCell(draw(i)); });
}

}  // namespace

void drawDecorations(AtlasBuilder& atlas) {
    auto& g = atlas.group("rooms");
    g.frames("camera.animSprites", cells(13, camera));
    // Frames 0-4 are one flicker (off, faint, on, off, half), 5 steady.
    constexpr double starLevel[6] = {0, 0.4, 1, 0, 0.5, 1.01};
    // Frame 2 is lowered to 0.8, still above the 0.7 limit, so it shows the lit tube with a weaker
    // glow than the steady frame 5: 72 against 90.
    g.frames("neon_star.animSprites",
             makeFrames(6, [&](int i) { return atCell(star(starLevel[i] - (i == 2 ? 0.2 : 0))); }));

    g.frames("SimpleAnim.lightSprites",
             makeFrames(28, [](int i) { return atCell(ceilingLamp(flickerLevel(i))); }));
    g.frames("SimpleAnim.compartmentSprites", cells(12, compartment));
    g.frames("SimpleAnim.dragonbotSprites", cells(12, dragonbot));
    g.frames("SimpleAnim.metroidSprites", cells(24, specimenTank));
    g.frames("SimpleAnim.treeSprites", cells(12, pottedTree));
    g.frames("SimpleAnim.light2Sprites",
             makeFrames(12, [](int i) { return atCell(wallLight(i / 11.0, false)); }));
    // Runs from bright to dark while the larger light above goes from dark to bright over the same
    // 12 frames.
    g.frames("SimpleAnim.smallLight2Sprites",
             makeFrames(12, [](int i) { return atCell(wallLight(1 - i / 11.0, true)); }));
    g.frames("SimpleAnim.robotEyesSprites", cells(12, robotEyes));
}

}  // namespace artgen
