#include "engine/Time.hpp"

namespace engine {

namespace {
// Frame times are sums of 1/60 s; the tolerance keeps rounding from losing a
// step at exact multiples (time scale 1.5 must give 90 steps per 60 frames).
constexpr double stepTolerance = 1e-9;
}  // namespace

int Time::beginFrame(double realSeconds, int maxSteps) {
    unscaledDelta_ = realSeconds;
    accumulator_ += realSeconds * timeScale_;
    int steps = 0;
    while (accumulator_ + stepTolerance >= fixedDeltaTime && steps < maxSteps) {
        accumulator_ -= fixedDeltaTime;
        ++steps;
    }
    if (steps == maxSteps && accumulator_ > fixedDeltaTime) accumulator_ = 0;
    if (accumulator_ < 0) accumulator_ = 0;
    return steps;
}

void Time::endFixedStep() {
    gameTime_ += fixedDeltaTime;
    ++fixedSteps_;
}

void Time::reset() {
    timeScale_ = 1.0f;
    unscaledDelta_ = 0;
    accumulator_ = 0;
    gameTime_ = 0;
    frames_ = 0;
    fixedSteps_ = 0;
}

}  // namespace engine
