#pragma once
#include <cstdint>

namespace engine {

// Game time. Fixed steps advance game time by exactly fixedDeltaTime; the
// time scale multiplies how much game time a rendered frame adds (0 pauses
// the fixed steps while frames go on).
class Time {
public:
    static constexpr double fixedDeltaTime = 1.0 / 60.0;  // seconds of game time per fixed step
    static constexpr int targetFrameRate = 60;

    static float timeScale() { return timeScale_; }
    static void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

    // Real seconds of the last rendered frame, and the game seconds it added.
    static double unscaledDeltaTime() { return unscaledDelta_; }
    static double deltaTime() { return unscaledDelta_ * timeScale_; }
    static double gameTime() { return gameTime_; }
    static std::uint64_t frameCount() { return frames_; }
    static std::uint64_t fixedStepCount() { return fixedSteps_; }

    // Adds one frame of real time; returns how many fixed steps it allows,
    // at most maxSteps (the surplus is dropped so a stall cannot snowball).
    static int beginFrame(double realSeconds, int maxSteps);
    static void endFixedStep();
    static void endFrame() { ++frames_; }
    static void reset();

private:
    static inline float timeScale_ = 1.0f;
    static inline double unscaledDelta_ = 0;
    static inline double accumulator_ = 0;
    static inline double gameTime_ = 0;
    static inline std::uint64_t frames_ = 0;
    static inline std::uint64_t fixedSteps_ = 0;
};

}  // namespace engine
