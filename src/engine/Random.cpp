/*
 * Draws whole and real numbers from one shared generator, which starts from a fixed seed, so a run
 * repeats even without a call to seed.
 */
#include "engine/Random.hpp"

namespace engine {

std::mt19937_64& Random::generator() {
    static std::mt19937_64 gen(0x51u);
    return gen;
}

void Random::seed(std::uint64_t seed) { generator().seed(seed); }

int Random::range(int a, int b) {
    if (b <= a) return a;
    // The distribution includes both its bounds, and b > a keeps b - 1 from overflowing.
    std::uniform_int_distribution<int> dist(a, b - 1);
    return dist(generator());
}

float Random::range(float a, float b) {
    if (b <= a) return a;
    // Draw on 2^24 + 1 evenly spaced points so both ends are reachable.
    constexpr std::uint32_t steps = 1u << 24;
    std::uniform_int_distribution<std::uint32_t> dist(0, steps);
    const double t = static_cast<double>(dist(generator())) / steps;
    return static_cast<float>(a + (static_cast<double>(b) - a) * t);
}

float Random::value() { return range(0.0f, 1.0f); }

}  // namespace engine
