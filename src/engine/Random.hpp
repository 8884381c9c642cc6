#pragma once
#include <cstdint>
#include <random>

namespace engine {

// Uniform random numbers in the game's ranges. One generator serves the whole
// program so that a seed reproduces a run.
class Random {
public:
    static void seed(std::uint64_t seed);
    // A whole number from [a, b): b itself is never drawn. Returns a when b <= a.
    static int range(int a, int b);
    // A real number from [a, b], both ends included.
    static float range(float a, float b);
    // A real number from [0, 1].
    static float value();

private:
    static std::mt19937_64& generator();
};

}  // namespace engine
