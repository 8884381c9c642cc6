/*
 * Implements a pixel grid with the drawing, compositing and transforming steps that sprites are
 * made from. Shapes write through set, which drops pixels outside the image, and blit goes through
 * blend, so callers may draw partly off the edge. Drawing methods change the image in place,
 * whereas mirroring, rotating, scaling, cropping and fading return a new image and leave the
 * source alone. Pixels are stored row by row, and at reads anything beyond the edge as clear.
 */
#include "artgen/Image.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace artgen {

Image::Image(int width, int height)
    : w_(width), h_(height), px_(static_cast<size_t>(width) * height) {
    // Zero is accepted and gives an image without pixels.
    if (width < 0 || height < 0) throw std::invalid_argument("negative image size");
}

Image Image::fromRows(const std::vector<std::string_view>& rows) {
    // The longest row sets the width; shorter rows leave their right-hand pixels unwritten, so
    // trailing blanks can be omitted.
    size_t width = 0;
    for (auto row : rows) width = std::max(width, row.size());
    Image img(static_cast<int>(width), static_cast<int>(rows.size()));
    for (size_t y = 0; y < rows.size(); ++y) {
        for (size_t x = 0; x < rows[y].size(); ++x) {
            auto c = colourForLetter(rows[y][x]);
            if (!c) {
                throw std::runtime_error("unknown palette letter '" + std::string(1, rows[y][x]) +
                                         "' in row " + std::to_string(y));
            }
            img.set(static_cast<int>(x), static_cast<int>(y), *c);
        }
    }
    return img;
}

Rgba Image::at(int x, int y) const {
    // Neighbour lookups and the sampling in rotated and scaledAbout go past the edges and rely on
    // getting CLEAR there.
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return pal::CLEAR;
    return px_[static_cast<size_t>(y) * w_ + x];
}

void Image::set(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    px_[static_cast<size_t>(y) * w_ + x] = c;
}

void Image::blend(int x, int y, Rgba c) {
    // Solid colours replace the pixel and fully transparent ones leave it alone; only partial
    // alpha needs the mixing below.
    if (c.a == 255 || c.a == 0) {
        if (c.a) set(x, y, c);
        return;
    }
    const Rgba d = at(x, y);
    const int a = c.a, inv = 255 - a;
    // Colours are stored unmultiplied, hence the division by the resulting alpha in mix. White at
    // alpha 128 over opaque black gives outA = 128 + 127 = 255 and a channel of 255 * 128 / 255 =
    // 128. Over a clear pixel the new colour is kept unchanged.
    const int outA = a + d.a * inv / 255;
    if (outA == 0) return;
    auto mix = [&](int s, int t) {
        return static_cast<std::uint8_t>((s * a + t * d.a * inv / 255) / outA);
    };
    set(x, y, {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), static_cast<std::uint8_t>(outA)});
}

void Image::fill(Rgba c) { px_.assign(px_.size(), c); }

void Image::fillRect(int x, int y, int w, int h, Rgba c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) set(i, j, c);
}

void Image::rect(int x, int y, int w, int h, Rgba c) {
    // Without this check a width of 0 would still draw a column at x - 1, and a height of 0 a row
    // at y - 1.
    if (w <= 0 || h <= 0) return;
    fillRect(x, y, w, 1, c);
    fillRect(x, y + h - 1, w, 1, c);
    fillRect(x, y, 1, h, c);
    fillRect(x + w - 1, y, 1, h, c);
}

void Image::line(int x0, int y0, int x1, int y1, Rgba c) {
    // Bresenham: one pixel per step along the major axis, no gaps, no doubles.
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        set(x0, y0, c);
        // Testing after the pixel is set includes the end point and makes a line of zero length a
        // single dot.
        if (x0 == x1 && y0 == y1) break;
        // Both tests use the same e2, so one pass can step in x and y together. From (0,0) to
        // (3,1) the pixels are (0,0), (1,0), (2,1) and (3,1).
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void Image::fillEllipse(double cx, double cy, double rx, double ry, Rgba c) {
    if (rx <= 0 || ry <= 0) return;
    // Pixel centres sit at +0.5; testing them keeps small circles symmetric.
    for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(std::ceil(cy + ry));
         ++y)
        for (int x = static_cast<int>(std::floor(cx - rx));
             x <= static_cast<int>(std::ceil(cx + rx)); ++x) {
            // With cx = 6 and rx = 5 the middle rows cover x = 1 to 10, whose centres lie 4.5
            // either side of cx. A whole-number centre therefore gives an even width, and a centre
            // on .5 an odd one.
            const double nx = (x + 0.5 - cx) / rx, ny = (y + 0.5 - cy) / ry;
            if (nx * nx + ny * ny <= 1.0) set(x, y, c);
        }
}

void Image::fillCircle(double cx, double cy, double r, Rgba c) { fillEllipse(cx, cy, r, r, c); }

void Image::circle(double cx, double cy, double r, Rgba c) {
    if (r <= 0) return;
    // The disc is built on its own image so that art already present is not mistaken for part of
    // it, and the pixels inside the ring stay untouched.
    Image disc(w_, h_);
    disc.fillCircle(cx, cy, r, c);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            if (!disc.opaque(x, y)) continue;
            // A disc pixel with a neighbour outside the disc is on the ring.
            const bool inner = disc.opaque(x - 1, y) && disc.opaque(x + 1, y) &&
                               disc.opaque(x, y - 1) && disc.opaque(x, y + 1);
            if (!inner) set(x, y, c);
        }
}

// Blends pixel by pixel, so transparent parts of src let the picture below show through. Writing
// happens while src is read; pass a copy when shifting an image onto itself.
void Image::blit(const Image& src, int x, int y) {
    for (int j = 0; j < src.h_; ++j)
        for (int i = 0; i < src.w_; ++i) blend(x + i, y + j, src.at(i, j));
}

void Image::outline(Rgba c) {
    // Neighbours are checked in a copy; otherwise each new outline pixel would count as art and
    // the line would spread across the image.
    const Image before = *this;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            if (before.opaque(x, y)) continue;
            // Only the four direct neighbours count, so diagonal corners stay open. The image does
            // not grow, so art touching its edge gets no line on that side.
            if (before.opaque(x - 1, y) || before.opaque(x + 1, y) || before.opaque(x, y - 1) ||
                before.opaque(x, y + 1))
                set(x, y, c);
        }
}

void Image::recolour(Rgba from, Rgba to) {
    for (auto& p : px_)
        if (p == from) p = to;
}

// The matrix holds each value from 0 to 15 once, so a threshold of d picks d pixels out of every 4
// by 4 tile. The double modulo keeps negative coordinates in range: -1 maps to 3.
int bayer4(int x, int y) {
    static constexpr int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return m[((y % 4) + 4) % 4][((x % 4) + 4) % 4];
}

void Image::dither(int x, int y, int w, int h, Rgba c, int density, bool onlyOpaque) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            // The pattern follows image coordinates and not the rectangle's corner, so adjoining
            // dithered areas line up. A density of 0 draws nothing and 16 fills the area.
            if (bayer4(i, j) >= density) continue;
            if (onlyOpaque && !opaque(i, j)) continue;
            set(i, j, c);
        }
}

Image Image::mirroredX() const {
    Image out(w_, h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) out.set(w_ - 1 - x, y, at(x, y));
    return out;
}

Image Image::mirroredY() const {
    Image out(w_, h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) out.set(x, h_ - 1 - y, at(x, y));
    return out;
}

Image Image::rotated(double degrees, double cx, double cy) const {
    // Screen y grows downwards, so a counter-clockwise turn on screen is a
    // clockwise one in these coordinates. Each output pixel samples the source
    // pixel it came from.
    const double a = degrees * std::numbers::pi / 180.0;
    const double cs = std::cos(a), sn = std::sin(a);
    // The size stays the same, so corners that turn past the edge are lost. Going from output to
    // source leaves no holes, as each output pixel gets a value.
    Image out(w_, h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            const double sx = cs * dx - sn * dy + cx, sy = sn * dx + cs * dy + cy;
            out.set(x, y, at(static_cast<int>(std::floor(sx)), static_cast<int>(std::floor(sy))));
        }
    return out;
}

Image Image::rotatedQuarter(int quarterTurns) const {
    // Negative turns wrap around, so -1 becomes 3, a clockwise quarter.
    const int q = ((quarterTurns % 4) + 4) % 4;
    if (q == 0) return *this;
    if (q == 2) return mirroredX().mirroredY();
    Image out(h_, w_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            // Width and height are swapped here. In an image 3 wide, the top right pixel (2,0)
            // moves to (0,0) with q = 1.
            if (q == 1)
                out.set(y, w_ - 1 - x, at(x, y));  // counter-clockwise
            else
                out.set(h_ - 1 - y, x, at(x, y));
        }
    return out;
}

Image Image::scaledAbout(double sx, double sy, double cx, double cy) const {
    Image out(w_, h_);
    // A scale of zero or less gives a blank image of the same size, which also keeps the division
    // below from dividing by zero.
    if (sx <= 0 || sy <= 0) return out;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            // Maps each output pixel back to its source: at scale 2 about 12, output x = 15 reads
            // (15.5 - 12) / 2 + 12 = 13.75, thus column 13.
            const double srcX = (x + 0.5 - cx) / sx + cx, srcY = (y + 0.5 - cy) / sy + cy;
            out.set(x, y,
                    at(static_cast<int>(std::floor(srcX)), static_cast<int>(std::floor(srcY))));
        }
    return out;
}

// The position says where the old top left corner lands in the new canvas, so (1, 1) with a size 2
// larger adds a one-pixel border. In cropped the position is a point in the source instead.
Image Image::resized(int width, int height, int x, int y) const {
    Image out(width, height);
    out.blit(*this, x, y);
    return out;
}

Image Image::cropped(int x, int y, int width, int height) const {
    Image out(width, height);
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) out.set(i, j, at(x + i, y + j));
    return out;
}

Image Image::enlarged(int factor) const {
    Image big(w_ * factor, h_ * factor);
    // Integer division repeats each source pixel as a block of factor by factor.
    for (int y = 0; y < big.h_; ++y)
        for (int x = 0; x < big.w_; ++x) big.set(x, y, at(x / factor, y / factor));
    return big;
}

// Keeps the pixels whose threshold is below kept, out of 16. Whatever survives a low value also
// survives a higher one, so successive fade frames only add or only remove pixels.
Image Image::ditherFaded(int kept) const {
    Image out = *this;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            if (bayer4(x, y) >= kept) out.set(x, y, pal::CLEAR);
    return out;
}

Image Image::alphaFaded(double amount) const {
    Image out = *this;
    for (auto& p : out.px_)
        p.a = static_cast<std::uint8_t>(std::lround(p.a * std::clamp(amount, 0.0, 1.0)));
    // Pixels that were rounded down to alpha 0 would otherwise keep their old colour and no longer
    // equal CLEAR.
    for (auto& p : out.px_)
        if (p.a == 0) p = pal::CLEAR;
    return out;
}

}  // namespace artgen
