#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "artgen/Palette.hpp"

namespace artgen {

// An RGBA canvas in art pixels with the drawing primitives every drawing file
// shares. Reads outside the canvas yield transparent pixels and writes outside
// it are dropped, so shapes may overhang the edge freely.
class Image {
public:
    Image() = default;
    Image(int width, int height);
    // Rows of palette letters (see colourForLetter); rows may differ in length,
    // short ones are padded with transparency. Unknown letters throw.
    static Image fromRows(const std::vector<std::string_view>& rows);

    int width() const { return w_; }
    int height() const { return h_; }
    bool empty() const { return w_ == 0 || h_ == 0; }
    const std::vector<Rgba>& pixels() const { return px_; }
    friend bool operator==(const Image&, const Image&) = default;

    Rgba at(int x, int y) const;
    bool opaque(int x, int y) const { return at(x, y).opaque(); }
    void set(int x, int y, Rgba c);
    // Alpha-blends c over the pixel (c.a 255 replaces it).
    void blend(int x, int y, Rgba c);

    // --- shapes (filled unless named otherwise); coordinates in art pixels ---
    void fill(Rgba c);
    void fillRect(int x, int y, int w, int h, Rgba c);
    void rect(int x, int y, int w, int h, Rgba c);  // 1-pixel frame
    void line(int x0, int y0, int x1, int y1, Rgba c);
    void fillCircle(double cx, double cy, double r, Rgba c);
    void circle(double cx, double cy, double r, Rgba c);  // 1-pixel ring
    void fillEllipse(double cx, double cy, double rx, double ry, Rgba c);
    // Draws src with its top-left at (x, y); transparent source pixels keep
    // what is below.
    void blit(const Image& src, int x, int y);

    // --- whole-image operations ---
    // Puts a 1-pixel ring of c around every opaque region (4-neighbourhood),
    // on transparent pixels only: leave a 1-pixel margin for it.
    void outline(Rgba c);
    void recolour(Rgba from, Rgba to);
    // Ordered (4x4 Bayer) dither: paints c where the threshold of the pixel is
    // below density (0 = nothing, 16 = every pixel), only over opaque pixels
    // when onlyOpaque is set.
    void dither(int x, int y, int w, int h, Rgba c, int density, bool onlyOpaque = false);

    Image mirroredX() const;
    Image mirroredY() const;
    // Rotation by any angle (degrees, counter-clockwise as seen on screen)
    // about (cx, cy), nearest-neighbour so the palette stays intact. The size
    // stays the same; corners that leave the canvas are cut.
    Image rotated(double degrees, double cx, double cy) const;
    // Exact quarter turns counter-clockwise; width and height swap when odd.
    Image rotatedQuarter(int quarterTurns) const;
    // Nearest-neighbour scaling about (cx, cy) within the same canvas size;
    // used for squash and stretch.
    Image scaledAbout(double sx, double sy, double cx, double cy) const;
    // A canvas of a new size with this image drawn at (x, y).
    Image resized(int width, int height, int x = 0, int y = 0) const;
    Image cropped(int x, int y, int width, int height) const;
    // Every pixel made a factor-by-factor square: pictures for people and
    // icons, never game art (the game scales by itself).
    Image enlarged(int factor) const;
    // Removes pixels by the ordered-dither threshold so that `kept` (0..16) of
    // every 16 remain: a fade that stays within the palette.
    Image ditherFaded(int kept) const;
    // Multiplies alpha by amount (0..1): for glows and soft fades.
    Image alphaFaded(double amount) const;

private:
    int w_ = 0, h_ = 0;
    std::vector<Rgba> px_;
};

// The 4x4 ordered-dither threshold (0..15) of a pixel.
int bayer4(int x, int y);

}  // namespace artgen
