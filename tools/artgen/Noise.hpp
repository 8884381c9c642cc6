#pragma once
#include <cstdint>

namespace artgen {

// Position-keyed hashing: the same inputs give the same "random" value on any
// machine and in any drawing order, which keeps the atlases reproducible.
inline std::uint32_t hash3(int a, int b, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(a) * 0x8da6b343u ^
                      static_cast<std::uint32_t>(b) * 0xd8163841u ^
                      static_cast<std::uint32_t>(seed) * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

// A value in [0, 1) for (a, b, seed).
inline double noise01(int a, int b, int seed) {
    return (hash3(a, b, seed) & 0xffffff) / 16777216.0;
}

// A value in [lo, hi) for (a, b, seed).
inline double noiseRange(int a, int b, int seed, double lo, double hi) {
    return lo + (hi - lo) * noise01(a, b, seed);
}

}  // namespace artgen
