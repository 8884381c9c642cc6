/*
 * Simulates a particle burst and returns one image per frame. Start values come from noise keyed
 * by particle index and seed, so equal settings give equal images. Each frame is drawn before the
 * particles move, so frame 0 shows the starting positions.
 */
#include "artgen/Particles.hpp"

#include <cmath>
#include <numbers>

#include "artgen/Noise.hpp"

namespace artgen {

std::vector<Image> burst(const BurstSettings& s) {
    struct P {
        double x, y, vx, vy, life;
    };
    const double ox = s.originX < 0 ? s.width / 2.0 : s.originX;
    const double oy = s.originY < 0 ? s.height / 2.0 : s.originY;
    std::vector<P> ps;
    for (int i = 0; i < s.count; ++i) {
        // The second noise argument (1 to 5) keeps the angle, speed, offset and life of one
        // particle independent of each other.
        const double a = (s.angle + noiseRange(i, 1, s.seed, -s.spread / 2, s.spread / 2)) *
                         std::numbers::pi / 180.0;
        const double v = noiseRange(i, 2, s.seed, s.minSpeed, s.maxSpeed);
        const double r = noiseRange(i, 3, s.seed, 0, s.startRadius);
        const double ra = noiseRange(i, 4, s.seed, 0, 2 * std::numbers::pi);
        // The vertical speed is negated because image rows grow downwards while 90 degrees means
        // up. Life is stored in frames: a share of 0.6 of 12 frames is 7.2, so the particle shows
        // in frames 0-7.
        ps.push_back({ox + r * std::cos(ra), oy + r * std::sin(ra), v * std::cos(a),
                      -v * std::sin(a), noiseRange(i, 5, s.seed, s.minLife, s.maxLife) * s.frames});
    }
    static const std::vector<Rgba> kSparkRamp{pal::CREAM, pal::GOLD, pal::ORANGE, pal::RED};
    const auto& ramp = s.ramp.empty() ? kSparkRamp : s.ramp;
    std::vector<Image> out;
    for (int f = 0; f < s.frames; ++f) {
        Image img(s.width, s.height);
        for (const auto& p : ps) {
            if (f >= p.life) continue;
            const double age = f / p.life;
            // With four colours, age 0.5 picks index 2; the clamp keeps the index inside the ramp.
            const size_t ci = std::min(ramp.size() - 1, static_cast<size_t>(age * ramp.size()));
            const Rgba c = ramp[ci];
            const double radius = s.size + (s.endSize - s.size) * age;
            if (s.streaks) {
                img.line(static_cast<int>(p.x), static_cast<int>(p.y),
                         static_cast<int>(p.x - p.vx * 1.5), static_cast<int>(p.y - p.vy * 1.5), c);
            }
            if (radius <= 1.0)
                img.set(static_cast<int>(p.x), static_cast<int>(p.y), c);
            else
                img.fillCircle(p.x, p.y, radius * 0.5 + 0.5, c);
        }
        out.push_back(std::move(img));
        for (auto& p : ps) {
            p.x += p.vx;
            p.y += p.vy;
            p.vx *= s.drag;
            p.vy = p.vy * s.drag + s.gravity;
        }
    }
    return out;
}

}  // namespace artgen
