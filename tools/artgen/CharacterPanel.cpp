/*
 * Paints the pictures of the character panel and adds them to the "ui" group, together with the
 * small character pictures of the score panel. The entry point walks the character ids once and
 * fills four lists side by side, so one index means the same character in each. A single painter
 * draws the tube front for its idle, opening and unavailable states. Buttons and icons come from
 * the shared UI kit. Helpers return finished images or frames and hold no state.
 */
#include "artgen/CharacterPanel.hpp"

#include <array>
#include <cmath>
#include <numbers>

#include "artgen/Characters.hpp"
#include "artgen/Frames.hpp"
#include "artgen/UiKit.hpp"

namespace artgen {

namespace {

const std::string kPanel = "character_panel";
constexpr int kTubeW = 36, kTubeH = 44;  // the tube front, pixels

// Head and shoulders at twice the size; CLIVE shows his whole body.
Image portrait(PixelSources& src, int id) {
    Image img(36, 36);
    const Costume& c = costumeOf(id);
    // An empty head name marks a costume with no separate head and torso, so the whole body is
    // used instead.
    if (c.head.empty()) {
        const Image body = ui::enlarged(src.get("actors/creatures.txt", "clive"), 2);
        // The body stands one pixel above the bottom edge, leaving a row for the outline.
        img.blit(body, (36 - body.width()) / 2, 36 - body.height() - 1);
    } else {
        const Image torso = ui::enlarged(src.get("actors/torsos.txt", c.torso), 2);
        const Image head = ui::enlarged(src.get("actors/heads.txt", c.head), 2);
        img.blit(torso.resized(torso.width() + 8, torso.height(), 4, 0),
                 18 - (torso.width() + 8) / 2, 36 - 8);
        // The sleeve colour reaches 3 pixels past the torso on both sides. It must be painted
        // before the torso, so that only these side strips remain visible as arms.
        img.fillRect(18 - torso.width() / 2 - 3, 28, torso.width() + 6, 8, c.sleeve);
        img.blit(torso, 18 - torso.width() / 2, 28);
        // The head goes on last and its bottom row lands on row 28, the torso's first row, so no
        // gap opens at the neck.
        img.blit(head, 18 - head.width() / 2, 29 - head.height());
    }
    img.outline(pal::INK);
    return img;
}

// Flattens a finished portrait. Ink pixels stay ink, other opaque pixels become the shadow colour
// and clear ones stay clear, so the outline and inner ink lines still read. It therefore needs the
// portrait after its outline has been drawn.
Image silhouette(const Image& img) {
    Image out(img.width(), img.height());
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.opaque(x, y)) out.set(x, y, img.at(x, y) == pal::INK ? pal::INK : pal::SHADOW);
    return out;
}

// Power-up pictures in character order: bonus room, extra hit, wall jump,
// coin magnet, double jump, score head start, jump kill, teleport, dash.
Image powerupPicture(PixelSources& src, int id) {
    Image img(24, 24);
    const double c = 12;
    // The id picks the picture, and an id without a case of its own falls through to the speed
    // arrow.
    switch (id) {
        case 0:  // a door with a star: the bonus room
            img.fillRect(7, 5, 10, 15, pal::BROWN);
            img.fillRect(8, 6, 8, 14, pal::UMBER);
            img.fillRect(14, 13, 1, 2, pal::GOLD);
            img.fillCircle(12, 4, 3, pal::GOLD);
            img.set(12, 4, pal::CREAM);
            break;
        case 1:  // a heart behind a shield: one more hit
            img.fillCircle(8, 9, 4, pal::RED);
            img.fillCircle(16, 9, 4, pal::RED);
            // The lower half of the heart narrows by a pixel on each side per row, from 17 wide to
            // 3.
            for (int y = 0; y < 8; ++y) img.fillRect(4 + y, 10 + y, 17 - 2 * y, 1, pal::RED);
            img.set(7, 7, pal::WHITE);
            break;
        case 2:  // a kick off a wall
            img.fillRect(3, 3, 4, 18, pal::STEEL);
            img.fillRect(4, 3, 1, 18, pal::SILVER);
            img.line(8, 18, 19, 6, pal::WHITE);
            img.line(9, 18, 20, 6, pal::WHITE);
            img.line(20, 6, 15, 6, pal::WHITE);
            img.line(20, 6, 20, 11, pal::WHITE);
            break;
        case 3:  // a horseshoe magnet
            img.fillCircle(c, 11, 8, pal::RED);
            // Painting with the clear colour erases. The first circle becomes a ring, the next
            // line cuts off its lower part, and the legs and silver tips are then added, so this
            // order matters.
            img.fillCircle(c, 11, 4, pal::CLEAR);
            img.fillRect(4, 11, 16, 10, pal::CLEAR);
            img.fillRect(4, 11, 4, 6, pal::RED);
            img.fillRect(16, 11, 4, 6, pal::RED);
            img.fillRect(4, 17, 4, 3, pal::SILVER);
            img.fillRect(16, 17, 4, 3, pal::SILVER);
            break;
        case 4:  // two arrows up
            for (int k = 0; k < 2; ++k) {
                // The arrows are 8 rows high and start 9 apart, at rows 3 and 12, which leaves one
                // free row between them.
                const int y = 3 + k * 9;
                // The head widens 1, 3, 5, 7, 9 around column 12.
                for (int r = 0; r < 5; ++r) img.fillRect(12 - r, y + r, 2 * r + 1, 1, pal::CYAN);
                img.fillRect(10, y + 5, 5, 3, pal::CYAN);
            }
            break;
        case 5: {  // +3
            img.fillRect(3, 11, 8, 3, pal::LIME);
            img.fillRect(5, 9, 3, 7, pal::LIME);
            const Image three = ui::enlarged(ui::glyph(src, '3'), 2);
            Image t = three;
            // Recolours the digit to match the lime plus sign beside it.
            t.recolour(pal::WHITE, pal::LIME);
            img.blit(t, 11, 4);
            break;
        }
        case 6:  // a boot stomping down, dust flying from under the sole
            img.fillRect(7, 2, 7, 11, pal::BROWN);
            img.fillRect(7, 11, 12, 5, pal::BROWN);
            img.fillCircle(17, 13, 2.5, pal::BROWN);
            img.fillRect(6, 16, 14, 2, pal::UMBER);
            img.fillRect(8, 4, 1, 7, pal::TAN);
            // The slant depends on the distance from the middle: the streak at 4 ends at 2, while
            // the one at 12 falls straight.
            for (int x : {4, 12, 21}) img.line(x, 19, x + (x - 12) / 3, 22, pal::GOLD);
            break;
        case 7:  // a puff of smoke with a throwing star
            img.fillCircle(8, 12, 5, pal::SILVER);
            img.fillCircle(14, 10, 5, pal::WHITE);
            img.fillCircle(10, 7, 4, pal::WHITE);
            img.line(15, 15, 21, 21, pal::RED);
            img.line(21, 15, 15, 21, pal::RED);
            img.fillRect(17, 17, 3, 3, pal::BLOOD);
            break;
        default:  // a speed arrow with streaks
            // Columns shrink from 13 rows to 1 around row 11, which is also the middle row of the
            // shaft and the streaks.
            for (int r = 0; r < 7; ++r) img.fillRect(13 + r, 5 + r, 1, 13 - 2 * r, pal::GOLD);
            img.fillRect(7, 9, 6, 5, pal::GOLD);
            for (int y : {7, 11, 15}) img.fillRect(1, y, 5, 1, pal::WHITE);
            break;
    }
    img.outline(pal::INK);
    // The 24-pixel picture gets a 2-pixel border of plate all round. It was outlined beforehand,
    // so the ink follows the symbol and not the plate.
    Image plate = ui::plate(28, 28, pal::NAVY, pal::BLUE, pal::INK);
    plate.blit(img, 2, 2);
    return plate;
}

// The glass front of the tube: a steel rim around cyan glass.
Image tubeFront(int glassTop, int bubblesPhase, bool dark) {
    // glassTop is how many rows the upper edge of the glass lies below the rim, and a negative
    // bubblesPhase means no bubbles.
    Image img(kTubeW, kTubeH);
    img.fillRect(0, 0, kTubeW, 4, pal::STEEL);
    img.fillRect(0, kTubeH - 4, kTubeW, 4, pal::STEEL);
    img.fillRect(0, 1, kTubeW, 1, pal::SILVER);
    img.fillRect(0, kTubeH - 3, kTubeW, 1, pal::SILVER);
    for (int x : {3, kTubeW - 4}) img.set(x, 2, pal::WHITE);
    const int top = 4 + glassTop, bottom = kTubeH - 4;
    // With glassTop at 36 the top meets the bottom at row 40 and no glass is drawn: that is the
    // open tube.
    if (bottom > top) {
        if (dark) {
            img.fillRect(2, top, kTubeW - 4, bottom - top, pal::INK);
            img.dither(2, top, kTubeW - 4, bottom - top, pal::NAVY, 6);
        } else {
            // The glass is painted on its own layer so that the alpha fade applies to it alone and
            // leaves the steel rim solid.
            Image glass(kTubeW, kTubeH);
            glass.fillRect(2, top, kTubeW - 4, bottom - top, pal::CYAN);
            glass.fillRect(5, top, 2, bottom - top, pal::WHITE);
            img.blit(glass.alphaFaded(0.45), 0, 0);
            if (bubblesPhase >= 0) {
                static constexpr std::array<std::array<int, 2>, 5> kBubbles{
                    {{8, 0}, {20, 9}, {27, 4}, {14, 15}, {24, 21}}};
                for (const auto& b : kBubbles) {
                    // A bubble climbs 4 pixels per phase and wraps back to the bottom: the first
                    // is at row 38 in phase 0 and row 34 in phase 1. The divisor is the glass
                    // height less 2, so glass with bubbles must be more than 2 rows high; the idle
                    // frames have 36.
                    const int y = bottom - 2 - ((bubblesPhase * 4 + b[1] * 3) % (bottom - top - 2));
                    if (y > top) img.circle(b[0], y, 1, pal::WHITE);
                }
            }
        }
    }
    img.rect(1, 4, kTubeW - 2, kTubeH - 8, pal::SHADOW);
    img.outline(pal::INK);
    // Adds a clear pixel on each side, making the picture 38 by 46.
    return img.resized(kTubeW + 2, kTubeH + 2, 1, 1);
}

std::vector<Frame> cryoIdle() {
    std::vector<Frame> out;
    for (int i = 0; i < 8; ++i) out.push_back(centred(tubeFront(0, i, false)));
    return out;
}

// The glass slides up into the rim over 11 frames; the last is open.
std::vector<Frame> cryoOpen() {
    std::vector<Frame> out;
    // Multiplying before dividing keeps the integer steps even: 0, 3, 7, 10 and so on up to 36.
    // Dividing first would give steps of 3 and stop at 30, leaving glass in the last frame.
    for (int i = 0; i < 11; ++i)
        out.push_back(centred(tubeFront(i * (kTubeH - 8) / 10, -1, false)));
    return out;
}

// Two steel flaps hinged at the sides swing down, 6 frames; the pivot is the
// middle of the closed door's top edge.
std::vector<Frame> trapDoor() {
    constexpr int kW = 36, kH = 20, kFlap = 17, kThick = 3;
    std::vector<Frame> out;
    for (int i = 0; i < 6; ++i) {
        Image img(kW, kH);
        // Goes from flat to straight down in five steps of 18 degrees.
        const double a = i * (std::numbers::pi / 2) / 5;
        const double ca = std::cos(a), sa = std::sin(a);
        for (int side : {-1, 1}) {
            const double hinge = side < 0 ? 1 : kW - 2;
            // Each flap is three lines thick. Closed, they stack downward on rows 1 to 3; fully
            // open, they stand side by side, stepping inward from the hinge.
            for (int t = 0; t < kThick; ++t) {
                const Rgba c = t == 0 ? pal::SILVER : (t == 1 ? pal::STEEL : pal::SHADOW);
                const int x0 = static_cast<int>(std::lround(hinge - side * t * sa));
                const int y0 = static_cast<int>(std::lround(1 + t * ca));
                const int x1 = static_cast<int>(std::lround(hinge - side * (kFlap * ca + t * sa)));
                const int y1 = static_cast<int>(std::lround(1 + kFlap * sa + t * ca));
                img.line(x0, y0, x1, y1, c);
            }
        }
        img.outline(pal::INK);
        out.push_back({std::move(img), kW / 2.0f, 1, {}});
    }
    return out;
}

// The upgrade's star burst: stars spiral out and twinkle, 53 entries whose
// first is empty (the panel skips empty entries); the last is never empty.
std::vector<Frame> upgradeStars() {
    std::vector<Frame> out;
    // Keeps the list at 53 entries, so the frame number and the index agree.
    out.push_back({Image(), 0, 0, {}});
    for (int i = 1; i < 53; ++i) {
        Image img(64, 64);
        const double t = i / 52.0;
        for (int s = 0; s < 8; ++s) {
            const double a = s * std::numbers::pi / 4 + t * 3;
            // The sine makes the stars shoot out fast and settle at radius 28. With arms of 2 they
            // reach 30 from the centre, still inside the 64-pixel canvas.
            const double r = 6 + 22 * std::sin(t * std::numbers::pi * 0.5);
            const int x = static_cast<int>(32 + r * std::cos(a)),
                      y = static_cast<int>(32 + r * std::sin(a));
            // Arm length follows a cycle of 4 and colour a cycle of 3, both shifted by the star's
            // number, so neighbouring stars twinkle out of step.
            const int arm = (i + s) % 4 == 0 ? 1 : 2;
            const Rgba col = (i + s) % 3 == 0 ? pal::WHITE : pal::GOLD;
            img.fillRect(x - arm, y, 2 * arm + 1, 1, col);
            img.fillRect(x, y - arm, 1, 2 * arm + 1, col);
        }
        if (i < 10) img.fillCircle(32, 32, 10 - i, pal::CREAM);
        // The fade begins at frame 41 with 15 and ends at frame 52 with 4.
        out.push_back(centred(i > 40 ? img.ditherFaded(16 - (i - 40)) : img));
    }
    return out;
}

std::vector<Frame> activatedSymbol(PixelSources& src) {
    // The lamp is outlined before the mark is laid over it, so the mark gets no extra ink edge.
    auto lamp = [&](Rgba face, const char* mark) {
        Image img(16, 16);
        img.fillCircle(8, 8, 7, face);
        img.fillCircle(6, 6, 2, pal::WHITE);
        img.outline(pal::INK);
        Image m = ui::icon(src, mark);
        Image out = img.resized(18, 18, 1, 1);
        out.blit(m, (18 - m.width()) / 2, (18 - m.height()) / 2);
        return centred(std::move(out));
    };
    // Index 0 is the lime lamp with the tick and index 1 the silver one with the cross.
    return {lamp(pal::LIME, "tick"), lamp(pal::SILVER, "cross")};
}

}  // namespace

void drawCharacterPanel(AtlasBuilder& atlas) {
    AtlasGroup& g = atlas.group("ui");
    PixelSources& src = atlas.sources();

    std::vector<Frame> pictures, portraits, shadows, powerups;
    for (int id = 0; id < kCharacterCount; ++id) {
        pictures.push_back(idleFrame(src, id, 0));
        Image p = portrait(src, id);
        // The shadow must be taken before the next line moves the portrait away.
        shadows.push_back(centred(silhouette(p)));
        portraits.push_back(centred(std::move(p)));
        powerups.push_back(centred(powerupPicture(src, id)));
    }
    g.frames("score_panel.characterSprites", std::move(pictures));
    g.frames(kPanel + ".portraitSprites", std::move(portraits));
    g.frames(kPanel + ".portraitShadowSprites", std::move(shadows));
    g.frames(kPanel + ".powerupSprites", std::move(powerups));
    g.frames(kPanel + ".activatedSymbolSprites", activatedSymbol(src));
    g.frames(kPanel + ".upgradeStarsSprites", upgradeStars());
    g.frames(kPanel + ".cryoUnavailableSprites", {centred(tubeFront(0, -1, true))});
    g.frames(kPanel + ".cryoIdleSprites", cryoIdle());
    g.frames(kPanel + ".cryoOpenSprites", cryoOpen());
    g.frames(kPanel + ".trapDoorSprites", trapDoor());
    // Same size as the glass area of tubeFront, 32 by 36, so it fills the space behind the glass.
    Image back(kTubeW - 4, kTubeH - 8);
    back.fill(pal::INK);
    back.dither(0, 0, back.width(), back.height(), pal::DEEP_TEAL, 6);
    g.sprite(kPanel + ".tubeBack", centred(std::move(back)));
    g.sprite(kPanel + ".coinSymbol", centred(ui::icon(src, "coin")));

    ui::button(g, kPanel + ".backButton", 26, 26, ui::kBlue, ui::icon(src, "back"));
    ui::button(g, kPanel + ".leftButton", 24, 30, ui::kPurple, ui::icon(src, "left"));
    ui::button(g, kPanel + ".rightButton", 24, 30, ui::kPurple, ui::icon(src, "right"));
    ui::button(g, kPanel + ".selectButton", 64, 26, ui::kGreen,
               ui::text(src, "SELECT", pal::WHITE));
    Image lock = ui::icon(src, "lock");
    // Leaves 30 clear pixels to the right of the lock on the button face.
    Image unlockContent(lock.width() + 30, lock.height());
    unlockContent.blit(lock, 0, 0);
    ui::button(g, kPanel + ".unlockButton", 64, 26, ui::kGold, unlockContent);
    ui::button(g, kPanel + ".upgradeGreenButton", 72, 26, ui::kGreen,
               ui::text(src, "UPGRADE", pal::WHITE));
}

}  // namespace artgen
