#include "artgen/Hud.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "artgen/Frames.hpp"
#include "artgen/UiKit.hpp"

namespace artgen {

namespace {

// The shared sheet for proportional strings: each glyph's pivot is its left
// edge at mid-height, so the layout's pen position is where the ink starts.
// A one-pixel shadow under the ink keeps white text readable on light
// scenery without changing the ink width.
std::vector<Frame> glyphSheet(PixelSources& src) {
    std::vector<Frame> out;
    for (const auto& name : ui::glyphNames()) {
        const Image& g = src.get("ui/font.txt", name);
        Image img(g.width(), g.height() + 1);
        Image shadow = g;
        shadow.recolour(pal::WHITE, pal::SHADOW);
        img.blit(shadow, 0, 1);
        img.blit(g, 0, 0);
        out.push_back({std::move(img), 0, ui::kGlyphHeight / 2.0f, {}});
    }
    return out;
}

// Fixed-pitch digit sets, centre pivots (numbers are centred on their pitch).
std::vector<Frame> digits(PixelSources& src, Rgba fill, Rgba outline, int scale) {
    std::vector<Frame> out;
    for (char c = '0'; c <= '9'; ++c)
        out.push_back(centred(ui::text(src, std::string(1, c), fill, outline, scale)));
    return out;
}

// A gold coin turning about its vertical axis, 8 frames.
std::vector<Frame> coinIcon() {
    std::vector<Frame> out;
    for (int i = 0; i < 8; ++i) {
        Image img(12, 12);
        const double w = std::max(0.8, 5.0 * std::abs(std::cos(i * std::numbers::pi / 8)));
        img.fillEllipse(6, 6, w, 5, pal::GOLD);
        if (w > 2) {
            img.fillEllipse(6, 6, w - 1.5, 3.5, pal::CREAM);
            img.fillEllipse(6, 6, std::max(0.5, w - 2.5), 2.5, pal::GOLD);
        }
        img.outline(pal::INK);
        out.push_back(centred(std::move(img)));
    }
    return out;
}

Image withBackPlate(const Image& content, ui::Tone tone, int padX, int padY) {
    Image img = ui::plate(content.width() + 2 * padX, content.height() + 2 * padY, tone.face,
                          tone.light, tone.dark);
    img.blit(content, padX, padY);
    return img;
}

void pauseMenu(AtlasGroup& g, PixelSources& src) {
    Image back = ui::plate(112, 128, pal::NAVY, pal::BLUE, pal::INK);
    back.blit(ui::text(src, "PAUSED", pal::WHITE, pal::INK, 2), 15, 8);
    g.sprite("pause_menu.background", centred(std::move(back)));
    ui::button(g, "pause_menu.resumeButton", 88, 26, ui::kGreen, ui::icon(src, "play"));
    ui::button(g, "pause_menu.restartButton", 88, 26, ui::kBlue, ui::icon(src, "restart"));
    ui::button(g, "pause_menu.exitButton", 88, 26, ui::kRed, ui::icon(src, "exit"));
}

// The frame every panel is hosted in: a riveted steel board with a screen.
Image popupFrame() {
    Image img = ui::plate(188, 264, pal::STEEL, pal::SILVER, pal::SHADOW);
    img.fillRect(6, 6, 176, 252, pal::INK);
    img.fillRect(7, 7, 174, 250, pal::NAVY);
    img.dither(7, 7, 174, 250, pal::BLUE, 3);
    for (int x : {3, 184})
        for (int y : {3, 132, 260}) img.set(x, y, pal::WHITE);
    return img;
}

// A pointing hand fading in over 6 frames (0 faint, 5 solid).
std::vector<Frame> tutorialHand(PixelSources& src) {
    const Image& hand = src.get("ui/icons.txt", "hand");
    Image big = ui::enlarged(hand, 2);
    std::vector<Frame> out;
    for (int i = 0; i < 6; ++i) {
        // The fingertip is the point that traces the swipe.
        out.push_back({big.ditherFaded(2 + i * 14 / 5), 6, 2, {}});
    }
    return out;
}

// A chevron mark of the swipe trail, fading out over 17 frames.
std::vector<Frame> trailMarks(bool vertical) {
    Image mark(9, 11);
    for (int r = 0; r < 5; ++r) {
        mark.fillRect(r, r, 3, 1, pal::WHITE);
        mark.fillRect(r, 10 - r, 3, 1, pal::WHITE);
    }
    mark.fillRect(5, 5, 3, 1, pal::WHITE);
    mark.outline(pal::SKY);
    Image m = mark.resized(11, 13, 1, 1);
    m.outline(pal::SKY);
    if (vertical) m = m.rotatedQuarter(1);
    std::vector<Frame> out;
    for (int i = 0; i < 17; ++i) out.push_back(centred(m.ditherFaded(16 - i * 15 / 16)));
    return out;
}

// Two dots of a "loading" blink for the black transition screen.
std::vector<Frame> loading(PixelSources& src) {
    std::vector<Frame> out;
    for (int i = 0; i < 2; ++i) {
        Image label = ui::text(src, "LOADING", pal::WHITE, pal::CLEAR, 1);
        Image img(label.width() + 12, label.height());
        img.blit(label, 0, 0);
        img.fillRect(label.width() + 2, 6, 2, 2, pal::WHITE);
        if (i == 1) img.fillRect(label.width() + 6, 6, 2, 2, pal::WHITE);
        out.push_back(centred(std::move(img)));
    }
    return out;
}

// One world unit of white: the layers scale it to the screen and tint it.
Frame unitSquare() {
    Image img(64, 64);
    img.fill(pal::WHITE);
    return centred(std::move(img));
}

}  // namespace

void drawHud(AtlasBuilder& atlas) {
    AtlasGroup& g = atlas.group("ui");
    PixelSources& src = atlas.sources();

    g.frames("persistent.numberSprites", glyphSheet(src));
    g.frames("score_text.numberSprites", digits(src, pal::WHITE, pal::INK, 2));
    g.frames("coin_text.numberSprites", digits(src, pal::GOLD, pal::INK, 1));
    g.frames("countdown.numberSprites", digits(src, pal::CREAM, pal::INK, 4));
    g.frames("panel_text.numberSprites", digits(src, pal::WHITE, pal::NAVY, 2));

    g.frames("controller.coinSprites", coinIcon());
    g.frames("controller.bestLabelSprites",
             {centred(withBackPlate(ui::text(src, "NEW BEST", pal::CREAM, pal::INK, 1), ui::kRed, 4,
                                    3))});
    Image tick = ui::icon(src, "tick");
    g.sprite("controller.levelTickIcon", centred(withBackPlate(tick, ui::kGrey, 2, 2)));
    ui::button(g, "controller.cogButton", 22, 22, ui::kGrey, ui::icon(src, "cog"));

    pauseMenu(g, src);
    g.sprite("popup.frame", centred(popupFrame()));
    g.sprite("popup.darkBackground", unitSquare());
    g.sprite("transition.overlay", unitSquare());
    g.frames("transition.loadingSprites", loading(src));

    g.frames("tutorial.handSprites", tutorialHand(src));
    g.frames("tutorial.triangleHorizontalSprites", trailMarks(false));
    g.frames("tutorial.triangleVerticalSprites", trailMarks(true));
}

}  // namespace artgen
