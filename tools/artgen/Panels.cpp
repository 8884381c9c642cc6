/*
 * Composes the artwork of four menu panels and stores it in the "ui" atlas group under names of
 * the form "panel.field". drawPanels fetches the group and the pixel sources once and hands both
 * to one function per panel. Plain buttons go through a table and buttons(), which builds the
 * content and lets ui::button draw around it; contents that need their own layout, such as the
 * price or the sound marks, are built by hand and passed to ui::button directly. The animated
 * titles are returned as lists of centred frames.
 */
#include "artgen/Panels.hpp"

#include <cmath>
#include <numbers>

#include "artgen/Frames.hpp"
#include "artgen/UiKit.hpp"

namespace artgen {

namespace {

// Buttons of one panel: field name, size, colour and what is drawn on it.
struct PanelButton {
    const char* field;
    int w, h;
    ui::Tone tone;
    const char* iconName;  // a pictogram, or null for a text label
    const char* label;
};

// Draws a table of buttons. An entry with only a pictogram or only a label uses that as its
// content; one with both gets them side by side. When iconName is null, label is handed on
// unchecked, so it must be set.
void buttons(AtlasGroup& g, PixelSources& src, const std::string& panel,
             std::initializer_list<PanelButton> panelButtons) {
    for (const auto& s : panelButtons) {
        Image content = s.iconName ? ui::icon(src, s.iconName)
                                   : ui::text(src, s.label, pal::WHITE, pal::INK, 1);
        if (s.iconName && s.label) {
            Image words = ui::text(src, s.label, pal::WHITE, pal::INK, 1);
            // Wide enough for pictogram, a 3 pixel gap and words, and as tall as the taller of the
            // two, so that each can be centred vertically.
            Image both(content.width() + words.width() + 3,
                       std::max(content.height(), words.height()));
            both.blit(content, 0, (both.height() - content.height()) / 2);
            both.blit(words, content.width() + 3, (both.height() - words.height()) / 2);
            content = std::move(both);
        }
        ui::button(g, panel + "." + s.field, s.w, s.h, s.tone, content);
    }
}

// "NEW CHARACTER" with a shine sweeping across it and a gentle bounce.
std::vector<Frame> newCharacterLabel(PixelSources& src) {
    const Image words = ui::text(src, "NEW CHARACTER", pal::GOLD, pal::INK, 1);
    std::vector<Frame> out;
    for (int i = 0; i < 18; ++i) {
        Image img(words.width() + 8, words.height() + 6);
        Image w = words;
        // Left end of the shine on the top row. It starts at -6, outside the words, and at i = 9
        // has reached half their width: 9 * (w + 12) / 18 - 6 = w / 2.
        const int shine = i * (w.width() + 12) / 18 - 6;
        // The band is 4 pixels wide and moves one pixel left every two rows, which makes it slant.
        // Only gold pixels turn white, so the ink around the letters stays.
        for (int y = 0; y < w.height(); ++y)
            for (int x = shine - y / 2; x < shine - y / 2 + 4; ++x)
                if (w.at(x, y) == pal::GOLD) w.set(x, y, pal::WHITE);
        // Rounds to 0 at frames 0 and 9, to 1 for frames 1-8 and to -1 for 10-17, since the sine
        // at these steps stays just short of giving 1.5. With the 3 pixel margin below, the words
        // move between rows 2 and 4 and are not cut off.
        const int bob =
            static_cast<int>(std::lround(1.5 * std::sin(i * 2 * std::numbers::pi / 18)));
        img.blit(w, 4, 3 + bob);
        out.push_back(centred(std::move(img)));
    }
    return out;
}

// "CONTINUE" pulsing between gold and white over 15 frames.
std::vector<Frame> continueTitle(PixelSources& src) {
    std::vector<Frame> out;
    for (int i = 0; i < 15; ++i) {
        const double s = std::sin(i * 2 * std::numbers::pi / 15);
        // Gives five frames of each colour: white for 2-6, gold for 9-13, and cream for the rest
        // as the step between them.
        const Rgba fill = s > 0.5 ? pal::WHITE : (s > -0.5 ? pal::CREAM : pal::GOLD);
        Image words = ui::text(src, "CONTINUE", fill, pal::INK, 2);
        Image img(words.width() + 4, words.height() + 4);
        // The words sit at row 2 when s is high, 3 in between and 4 when low. Row 4 is the lowest
        // that still fits, because the canvas is 4 pixels taller than the words.
        img.blit(words, 2, 2 + (s > 0.3 ? -1 : (s < -0.3 ? 1 : 0)) + 1);
        out.push_back(centred(std::move(img)));
    }
    return out;
}

void scorePanel(AtlasGroup& g, PixelSources& src) {
    const std::string p = "score_panel";
    buttons(g, src, p,
            {{"playButton", 64, 30, ui::kGreen, "play", nullptr},
             {"characterSelectButton", 40, 36, ui::kPurple, nullptr, " "},
             {"leaderboardButton", 26, 26, ui::kBlue, "trophy", nullptr},
             {"achievementsButton", 26, 26, ui::kBlue, "medal", nullptr},
             {"zandovoButton", 26, 26, ui::kGrey, "maker", nullptr},
             {"highscoreButton", 26, 26, ui::kGold, "trophy", nullptr},
             {"shareButton", 26, 26, ui::kBlue, "share", nullptr},
             {"appStoreButton", 26, 26, ui::kGrey, "store", nullptr},
             {"playStoreButton", 26, 26, ui::kGreen, "store", nullptr},
             {"mobileButton", 26, 26, ui::kGrey, "phone", nullptr},
             {"facebookButton", 26, 26, ui::kBlue, "letter_f", nullptr},
             {"twitterButton", 26, 26, ui::kBlue, "bird", nullptr}});
    g.frames(p + ".newCharSprites", newCharacterLabel(src));
    g.sprite(p + ".scoreLabel", centred(ui::text(src, "SCORE", pal::CYAN, pal::INK, 1)));
    g.sprite(p + ".bestLabel", centred(ui::text(src, "BEST", pal::GOLD, pal::INK, 1)));
}

void continuePanel(AtlasGroup& g, PixelSources& src) {
    const std::string p = "continue_panel";
    // The price is laid over the pay button by the game, right of the coin.
    Image coin = ui::icon(src, "coin");
    // The content is sized for coin and price together: the 34 blank columns after the coin are
    // where the price goes.
    Image payContent(coin.width() + 34, coin.height());
    payContent.blit(coin, 0, 0);
    ui::button(g, p + ".payButton", 72, 30, ui::kGold, payContent);
    buttons(g, src, p,
            {{"watchAdButton", 72, 30, ui::kGreen, "video", "FREE"},
             {"closeButton", 24, 24, ui::kRed, "exit", nullptr}});
    g.frames(p + ".continueSprites", continueTitle(src));
    // Drawn over the video button when no video can be offered.
    Image cover(72, 30);
    // Two overlapping rectangles leave just the four corner pixels clear, which rounds the cover.
    // Its 72 by 30 size has to match watchAdButton above, or part of the button would show.
    cover.fillRect(1, 0, 70, 30, pal::INK);
    cover.fillRect(0, 1, 72, 28, pal::INK);
    cover.dither(2, 2, 68, 26, pal::SHADOW, 8);
    Image none = ui::text(src, "NO VIDEO", pal::SILVER, pal::CLEAR, 1);
    cover.blit(none, (72 - none.width()) / 2, 11);
    g.sprite(p + ".noAdAvailable", centred(std::move(cover)));
}

void settingsPanel(AtlasGroup& g, PixelSources& src) {
    const std::string p = "settings_panel";
    Image note = ui::icon(src, "note"), speaker = ui::icon(src, "speaker");
    // Places a tick or cross 2 pixels right of a pictogram, both centred vertically. The on and
    // off states are separate buttons, each with its own mark and tone.
    auto withMark = [&](const Image& base, const char* mark) {
        Image m = ui::icon(src, mark);
        Image img(base.width() + m.width() + 2, std::max(base.height(), m.height()));
        img.blit(base, 0, (img.height() - base.height()) / 2);
        img.blit(m, base.width() + 2, (img.height() - m.height()) / 2);
        return img;
    };
    ui::button(g, p + ".musicOnButton", 56, 30, ui::kGreen, withMark(note, "tick"));
    ui::button(g, p + ".musicOffButton", 56, 30, ui::kGrey, withMark(note, "cross"));
    ui::button(g, p + ".sfxOnButton", 56, 30, ui::kGreen, withMark(speaker, "tick"));
    ui::button(g, p + ".sfxOffButton", 56, 30, ui::kGrey, withMark(speaker, "cross"));
    buttons(g, src, p,
            {{"backButton", 26, 26, ui::kBlue, "back", nullptr},
             {"zandovoLink", 88, 26, ui::kGrey, "maker", "MORE GAMES"}});
}

void highscoresPanel(AtlasGroup& g, PixelSources& src) {
    const std::string p = "highscores_panel";
    buttons(g, src, p,
            {{"backButton", 26, 26, ui::kBlue, "back", nullptr},
             {"prevButton", 26, 26, ui::kBlue, "left", nullptr},
             {"nextButton", 26, 26, ui::kBlue, "right", nullptr},
             {"submitButton", 60, 24, ui::kGreen, nullptr, "SUBMIT"}});
    Image cursor(2, 9);
    cursor.fill(pal::WHITE);
    // The pivot is the middle of the left edge, as for the box below, so both line up vertically
    // when put at the same height and extend rightwards from their position.
    g.sprite(p + ".cursor", {std::move(cursor), 0, 4.5f, {}});
    Image box(92, 16);
    box.rect(0, 0, 92, 16, pal::CYAN);
    // Inset by one pixel so that the cyan frame stays visible; the dither covers the same inner
    // area.
    box.fillRect(1, 1, 90, 14, pal::INK);
    box.dither(1, 1, 90, 14, pal::NAVY, 8);
    g.sprite(p + ".namePromptBox", {std::move(box), 0, 8, {}});
}

}  // namespace

void drawPanels(AtlasBuilder& atlas) {
    AtlasGroup& g = atlas.group("ui");
    PixelSources& src = atlas.sources();
    scorePanel(g, src);
    continuePanel(g, src);
    settingsPanel(g, src);
    highscoresPanel(g, src);
}

}  // namespace artgen
