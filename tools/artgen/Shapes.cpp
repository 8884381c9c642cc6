/*
 * Draws shapes into a caller's image by building each on a scratch image of the same size and then
 * compositing the two, and looks up colours by a fraction along a ramp.
 */
#include "artgen/Shapes.hpp"

#include <algorithm>
#include <cmath>

namespace artgen {

void spikeUp(Image& img, int x, int baseY, int w, int height) {
    // Drawn apart so that the ink outline follows the spike alone and not pixels already in img.
    Image s(img.width(), img.height());
    const double half = w / 2.0;
    for (int r = 0; r < height; ++r) {
        const double t = static_cast<double>(r) / height;  // 0 at base
        const double hw = half * (1.0 - t);
        const int y = baseY - r;
        for (int i = 0; i < w; ++i) {
            const double dx = i + 0.5 - half;
            if (std::abs(dx) > hw + 0.25) continue;
            Rgba c = dx < 0 ? pal::ORANGE : pal::RED;
            if (dx >= hw - 1.0 && dx > 0) c = pal::BLOOD;
            if (t > 0.7) c = pal::CREAM;
            s.set(x + i, y, c);
        }
    }
    s.outline(pal::INK);
    img.blit(s, 0, 0);
}

void glowUnder(Image& img, double cx, double cy, double radius, Rgba c, int maxAlpha) {
    Image g(img.width(), img.height());
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / radius;
            if (d >= 1) continue;
            // Three flat bands read better in pixel art than a smooth falloff.
            const int band = static_cast<int>((1 - d) * 3);
            // With maxAlpha 120, d = 0.5 falls in band 1 and gets 120 * 2 / 3 = 80.
            g.set(x, y, c.withAlpha(static_cast<std::uint8_t>(maxAlpha * (band + 1) / 3)));
        }
    g.blit(img, 0, 0);
    img = g;
}

Rgba rampAt(const std::vector<Rgba>& ramp, double t) {
    // Stopping at 0.999 keeps t = 1 inside the ramp: seven colours give 6.993, index 6. The ramp
    // must not be empty.
    const auto i = static_cast<size_t>(std::clamp(t, 0.0, 0.999) * ramp.size());
    return ramp[i];
}

const std::vector<Rgba>& fireRamp() {
    static const std::vector<Rgba> ramp{pal::WHITE, pal::CREAM, pal::GOLD,  pal::ORANGE,
                                        pal::RED,   pal::BLOOD, pal::SHADOW};
    return ramp;
}

}  // namespace artgen
