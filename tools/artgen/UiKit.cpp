/*
 * Composes interface art from the pixel grids that PixelSources supplies. Text is assembled glyph
 * by glyph in the sheet's white, then recoloured, enlarged and outlined, in that order; icons are
 * only padded and outlined. A button takes such a finished image as its content and lays it over a
 * plate, once raised and once held.
 */
#include "artgen/UiKit.hpp"

#include <algorithm>
#include <stdexcept>

#include "artgen/Frames.hpp"

namespace artgen::ui {

namespace {

constexpr const char* kFont = "ui/font.txt";
constexpr int kButtonLip = 2;  // pixels the face sinks when held

}  // namespace

const std::vector<std::string>& glyphNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (char c : std::string_view("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"))
            n.emplace_back(1, c);
        for (const char* s : {"dot", "comma", "pound", "dollar", "euro", "yen"}) n.emplace_back(s);
        return n;
    }();
    return names;
}

const Image& glyph(PixelSources& src, char c) {
    if (c == '.') return src.get(kFont, "dot");
    if (c == ',') return src.get(kFont, "comma");
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) return src.get(kFont, std::string(1, c));
    // Lower-case letters and spaces end here too, so text() handles spaces itself before asking
    // for a glyph.
    throw std::runtime_error(std::string("no glyph for '") + c + "'");
}

Image enlarged(const Image& img, int factor) {
    Image out(img.width() * factor, img.height() * factor);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) out.set(x, y, img.at(x / factor, y / factor));
    return out;
}

Image text(PixelSources& src, std::string_view s, Rgba fill, Rgba outline, int scale) {
    int width = 0;
    // This pass must add the same advances as the drawing loop below, or the line is cut short or
    // padded.
    for (char c : s) width += c == ' ' ? kSpaceAdvance : glyph(src, c).width() + 1;
    const int pad = outline.opaque() ? 1 : 0;
    // The last glyph needs no gap after it: two 5-pixel glyphs sum to 12 and take 11 columns. An
    // empty string still gets one column.
    Image line(std::max(1, width - 1), kGlyphHeight);
    int x = 0;
    for (char c : s) {
        if (c == ' ') {
            x += kSpaceAdvance;
            continue;
        }
        const Image& g = glyph(src, c);
        line.blit(g, x, 0);
        x += g.width() + 1;
    }
    line.recolour(pal::WHITE, fill);
    Image big = enlarged(line, scale);
    // Padding follows the enlargement, so the outline stays one pixel thick at any scale.
    Image out = big.resized(big.width() + 2 * pad, big.height() + 2 * pad, pad, pad);
    if (pad) out.outline(outline);
    return out;
}

Image icon(PixelSources& src, std::string_view name, Rgba outline) {
    const Image& g = src.get("ui/icons.txt", name);
    Image out = g.resized(g.width() + 2, g.height() + 2, 1, 1);
    out.outline(outline);
    return out;
}

Image plate(int w, int h, Rgba face, Rgba light, Rgba dark) {
    Image img(w, h);
    img.fillRect(1, 0, w - 2, h, pal::INK);
    img.fillRect(0, 1, w, h - 2, pal::INK);
    // Dark fills the whole interior first; the face rectangles then stop short of row h - 2, which
    // leaves that row as the lower lip.
    img.fillRect(1, 1, w - 2, h - 2, dark);
    img.fillRect(2, 1, w - 4, h - 3, face);
    img.fillRect(1, 2, w - 2, h - 5, face);
    img.fillRect(2, 1, w - 4, 1, light);
    img.set(1, 2, light);
    return img;
}

void button(AtlasGroup& g, const std::string& name, int w, int h, Tone tone, const Image& content) {
    auto draw = [&](bool down) {
        Image img(w, h);
        // Both states share one canvas size, so swapping sprites moves only the face and its
        // content, not the button.
        const int top = down ? kButtonLip : 0;
        img.fillRect(1, h - kButtonLip - 2, w - 2, kButtonLip + 2, pal::INK);
        img.fillRect(2, h - kButtonLip - 1, w - 4, kButtonLip, tone.dark);
        // Held, the face loses its highlight and dims a little as it sinks.
        Image face = plate(w, h - kButtonLip, tone.face, down ? tone.face : tone.light, tone.dark);
        if (down) face.dither(2, 1, w - 4, h - kButtonLip - 3, tone.dark, 4, true);
        img.blit(face, 0, top);
        const int cx = (w - content.width()) / 2;
        // Content is centred on the face, not the canvas: 10-pixel text on a 26-pixel button
        // starts at row 7 raised and row 9 held.
        const int cy = top + (h - kButtonLip - content.height()) / 2;
        img.blit(content, cx, cy);
        return centred(std::move(img));
    };
    g.sprite(name + "_up", draw(false));
    g.sprite(name + "_down", draw(true));
}

}  // namespace artgen::ui
