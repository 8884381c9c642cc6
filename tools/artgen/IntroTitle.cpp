#include "artgen/IntroTitle.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "artgen/Characters.hpp"
#include "artgen/Frames.hpp"
#include "artgen/UiKit.hpp"

namespace artgen {

namespace {

constexpr double kPi = std::numbers::pi;

// --- intro ---------------------------------------------------------------

constexpr int kIntroFrames = 118;
constexpr int kIntroW = 160, kIntroH = 120;
// The intro plays its landing thud when it shows these frames (two steps per
// frame: steps 31, 59 and 131) and its logo chime at frame 90 (step 180).
constexpr int kEmblemLands = 15, kEmblemLandsAgain = 29, kWordLands = 65, kChime = 90;
constexpr int kEmblemFloor = 64;  // row under the emblem
constexpr int kWordFloor = 94;    // row under the word mark
constexpr int kBounce = 18;       // pixels of the first bounce

Image emblem(PixelSources& src) {
    Image img(34, 34);
    img.blit(ui::plate(32, 32, pal::GOLD, pal::CREAM, pal::ORANGE), 1, 1);
    Image z = ui::enlarged(ui::glyph(src, 'Z'), 3);
    z.recolour(pal::WHITE, pal::NAVY);
    img.blit(z, 1 + (32 - z.width()) / 2, 1 + (32 - z.height()) / 2 - 1);
    return img;
}

// Height above its floor and squash of a dropped body at frame f: it falls
// from `from` pixels up, lands at `land`, and may bounce to `bounce` pixels,
// landing again at `landAgain`.
struct Drop {
    int start, land, landAgain;
    double from, bounce;
    double height(int f) const {
        if (f < start) return from;
        if (f <= land) {
            const double t = static_cast<double>(f - start) / (land - start);
            return from * (1 - t * t);
        }
        if (f <= landAgain && landAgain > land) {
            const double t = static_cast<double>(f - land) / (landAgain - land);
            return bounce * 4 * t * (1 - t);
        }
        return 0;
    }
    // Vertical scale: squashed for two frames on each landing.
    double squash(int f) const {
        for (int l : {land, landAgain})
            if (l > 0 && f >= l && f < l + 3) return (l == land ? 0.7 : 0.85) + 0.1 * (f - l);
        return 1.0;
    }
};

void dust(Image& img, int cx, int floor, int halfWidth, int age) {
    if (age < 0 || age > 7) return;
    for (int side : {-1, 1})
        for (int k = 0; k < 3; ++k) {
            const double x = cx + side * (halfWidth + age * 2 + k * 3);
            const double r = std::max(0.5, 2.5 - age * 0.3 - k * 0.4);
            img.fillCircle(x, floor - 2 - k - age * 0.3, r, k ? pal::SILVER : pal::WHITE);
        }
}

void placeSquashed(Image& canvas, const Image& body, int cx, int floor, double lift, double sy) {
    Image layer(canvas.width(), canvas.height());
    const int x = cx - body.width() / 2,
              y = floor - body.height() - static_cast<int>(std::lround(lift));
    layer.blit(body, x, y);
    canvas.blit(sy == 1.0 ? layer : layer.scaledAbout(1 / sy, sy, cx, floor - lift), 0, 0);
}

// A slanted band of light over the opaque pixels (cream over white), its
// foot at column x0.
void shine(Image& img, int x0) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = x0 - y / 2; x < x0 - y / 2 + 4; ++x)
            if (img.opaque(x, y) && !(img.at(x, y) == pal::INK))
                img.set(x, y, img.at(x, y) == pal::WHITE ? pal::CREAM : pal::WHITE);
}

std::vector<Image> introFrames(PixelSources& src) {
    const Image mark = emblem(src);
    const Image word = ui::text(src, "ZANDOVO", pal::WHITE, pal::INK, 2);
    const Drop emblemDrop{0, kEmblemLands, kEmblemLandsAgain, 44, kBounce};
    const Drop wordDrop{52, kWordLands, 0, 60, 0};
    std::vector<Image> frames;
    for (int f = 0; f < kIntroFrames; ++f) {
        Image img(kIntroW, kIntroH);
        // The word mark drops behind the emblem that already sits there.
        if (f >= wordDrop.start) {
            placeSquashed(img, word, kIntroW / 2, kWordFloor, wordDrop.height(f),
                          wordDrop.squash(f));
            dust(img, kIntroW / 2, kWordFloor, word.width() / 2 - 4, f - kWordLands);
        }
        placeSquashed(img, mark, kIntroW / 2, kEmblemFloor, emblemDrop.height(f),
                      emblemDrop.squash(f));
        dust(img, kIntroW / 2, kEmblemFloor, 14, f - kEmblemLands);
        dust(img, kIntroW / 2, kEmblemFloor, 14, f - kEmblemLandsAgain);
        // The band crosses emblem and word (columns 24 to 140, rows 30 to 94,
        // slanting half a column a row) with the chime.
        if (f >= kChime && f < kChime + 12) shine(img, 39 + (f - kChime) * 13);
        if (f >= kChime) {
            // Twinkles around the settled logo, fading towards the end.
            for (int s = 0; s < 5; ++s) {
                const int age = (f - kChime + s * 5) % 16;
                if (age > 6 || f > kIntroFrames - 4) continue;
                const int x = 44 + (s * 37) % 76, y = 28 + (s * 23) % 62;
                const int arm = age < 3 ? age : 6 - age;
                img.fillRect(x - arm, y, 2 * arm + 1, 1, pal::CREAM);
                img.fillRect(x, y - arm, 1, 2 * arm + 1, pal::CREAM);
            }
        }
        frames.push_back(std::move(img));
    }
    return frames;
}

// --- title -----------------------------------------------------------------

constexpr int kLogoFrames = 16, kStartFrames = 21;
constexpr int kIllustrationW = 224;
// Tall enough to reach the top of the view up to aspect 1.8 (normal) and
// 2.4 (extended): 6 and 8 world units.
constexpr int kNormalH = 384, kExtendedH = 512;
// The screen puts the illustration's position 2.6328125 units (168.5 art
// pixels) above the bottom edge of the view; the pictures end at that edge.
constexpr float kIllustrationAnchorAboveBottom = 168.5f;

// "QUORVEX" in warm capitals with a deep shadow; the letters ride a wave.
Image titleLogo(PixelSources& src, int f) {
    const std::string word = "QUORVEX";
    constexpr int kScale = 3;
    Image img(170, 44);
    int x = 4;
    for (size_t i = 0; i < word.size(); ++i) {
        Image letter = ui::enlarged(ui::glyph(src, word[i]), kScale);
        for (int y = 0; y < letter.height(); ++y)
            for (int lx = 0; lx < letter.width(); ++lx)
                if (letter.opaque(lx, y))
                    letter.set(lx, y, y < 6 ? pal::CREAM : (y < 15 ? pal::GOLD : pal::ORANGE));
        const int bob =
            static_cast<int>(std::lround(2 * std::sin(f * 2 * kPi / kLogoFrames + i * 0.8)));
        Image shadow = letter;
        for (int y = 0; y < shadow.height(); ++y)
            for (int lx = 0; lx < shadow.width(); ++lx)
                if (shadow.opaque(lx, y)) shadow.set(lx, y, pal::BLOOD);
        Image cell(letter.width() + 4, letter.height() + 6);
        cell.blit(shadow, 1, 3);
        cell.blit(letter, 1, 1);
        cell.outline(pal::INK);
        img.blit(cell, x, 6 + bob);
        x += letter.width() + kScale;
    }
    shine(img, -20 + f * (img.width() + 40) / (kLogoFrames - 1));
    return img;
}

// Night over the tower of rooms, the nine runners lined up on a ledge. The
// taller variant adds sky above the same ground.
Image illustration(PixelSources& src, int h) {
    Image img(kIllustrationW, h);
    img.fill(pal::NAVY);
    const int horizon = h - 120;
    img.dither(0, horizon - 100, kIllustrationW, 100, pal::PURPLE, 4);
    img.dither(0, horizon - 40, kIllustrationW, 40, pal::PURPLE, 10);
    for (int s = 0; s < h / 6; ++s) {
        // A multiplicative hash scatters the stars without visible rows.
        const unsigned hx = static_cast<unsigned>(s + 1) * 2654435761u;
        const unsigned hy = (hx ^ (hx >> 15)) * 2246822519u;
        const int x = static_cast<int>((hx >> 8) % kIllustrationW);
        const int y =
            static_cast<int>((hy >> 8) % static_cast<unsigned>(std::max(1, horizon - 20)));
        img.set(x, y, s % 5 ? pal::SILVER : pal::WHITE);
    }
    img.fillCircle(176, horizon - 150 > 20 ? horizon - 150 : 40, 12, pal::CREAM);
    img.fillCircle(181, (horizon - 150 > 20 ? horizon - 150 : 40) - 3, 10, pal::NAVY);
    // Distant towers with lit windows.
    for (int t = 0; t < 7; ++t) {
        const int tx = t * 34 - 6, tw = 26 + (t % 3) * 4, th = 60 + (t * 37) % 70;
        img.fillRect(tx, horizon - th, tw, th + 10, pal::INK);
        for (int wy = horizon - th + 6; wy < horizon; wy += 8)
            for (int wx = tx + 4; wx < tx + tw - 4; wx += 7)
                if ((wx * 7 + wy * 3 + t) % 5 < 2) img.fillRect(wx, wy, 3, 3, pal::GOLD);
    }
    // The ledge: steel blocks with a bright top.
    const int ledge = h - 64;
    img.fillRect(0, ledge, kIllustrationW, h - ledge, pal::SHADOW);
    for (int bx = 0; bx < kIllustrationW; bx += 16) {
        img.rect(bx, ledge, 16, 16, pal::INK);
        img.fillRect(bx + 1, ledge + 1, 14, 1, pal::SILVER);
        img.set(bx + 2, ledge + 3, pal::STEEL);
        img.set(bx + 13, ledge + 3, pal::STEEL);
    }
    img.dither(0, ledge + 16, kIllustrationW, h - ledge - 16, pal::INK, 8);
    for (int id = 0; id < kCharacterCount; ++id) {
        const Frame fig = idleFrame(src, id, id % 4 * 2);
        const int x = 4 + id * 24 - static_cast<int>(fig.pivotX) + 12;
        const int groundRow = static_cast<int>(fig.pivotY) + 8;
        img.blit(fig.image, x, ledge - groundRow);
    }
    return img;
}

Frame illustrationFrame(Image img) {
    const float h = static_cast<float>(img.height());
    const float w = static_cast<float>(img.width());
    return {std::move(img), w / 2, h - kIllustrationAnchorAboveBottom, {}};
}

// A bouncing arrow pointing down at the play button.
std::vector<Frame> startArrow() {
    std::vector<Frame> out;
    for (int f = 0; f < kStartFrames; ++f) {
        Image img(16, 20);
        const int bob =
            static_cast<int>(std::lround(3 * std::abs(std::sin(f * kPi / kStartFrames))));
        for (int r = 0; r < 6; ++r) img.fillRect(2 + r, 8 + r + bob, 12 - 2 * r, 1, pal::CREAM);
        img.fillRect(5, 1 + bob, 6, 7, pal::CREAM);
        img.fillRect(6, 2 + bob, 1, 4, pal::WHITE);
        img.outline(pal::INK);
        out.push_back(centred(std::move(img)));
    }
    return out;
}

}  // namespace

void drawIntro(AtlasBuilder& atlas) {
    AtlasGroup& g = atlas.group("intro");
    auto frames = introFrames(atlas.sources());
    for (int i = 0; i < kIntroFrames; ++i) {
        char name[40];
        std::snprintf(name, sizeof name, "zandovo_intro/intro%04d", i + 1);
        g.sprite(name, centred(std::move(frames[i])));
    }
}

void drawTitle(AtlasBuilder& atlas) {
    AtlasGroup& g = atlas.group("title");
    PixelSources& src = atlas.sources();
    g.frames("title_screen.logoSprites",
             makeFrames(kLogoFrames, [&](int f) { return centred(titleLogo(src, f)); }));
    g.sprite("title_screen.illustrationNormal", illustrationFrame(illustration(src, kNormalH)));
    g.sprite("title_screen.illustrationExtended", illustrationFrame(illustration(src, kExtendedH)));
    g.frames("title_screen.startSprites", startArrow());

    Image play = ui::icon(src, "play");
    Image words = ui::text(src, "PLAY", pal::WHITE, pal::INK, 2);
    Image content(play.width() + words.width() + 4, words.height());
    content.blit(play, 0, (words.height() - play.height()) / 2);
    content.blit(words, play.width() + 4, 0);
    ui::button(g, "title_screen.playButton", 96, 34, ui::kGreen, content);
    ui::button(g, "title_screen.cogButton", 26, 26, ui::kGrey, ui::icon(src, "cog"));
    ui::button(g, "title_screen.optionsButton", 26, 26, ui::kBlue, ui::icon(src, "trophy"));
    static constexpr const char* kServiceIcons[] = {"trophy", "medal", "maker"};
    for (int i = 0; i < 3; ++i)
        ui::button(g, "title_screen.gameServicesButton" + std::to_string(i), 26, 26, ui::kBlue,
                   ui::icon(src, kServiceIcons[i]));
}

}  // namespace artgen
