/*
 * Checks how engine::Time turns frame lengths into fixed steps: the time scale sets how many fall
 * due and a cap limits them.
 */
#include <gtest/gtest.h>

#include "engine/Time.hpp"

namespace {

using engine::Time;

TEST(TimeTest, TimeScaleSetsFixedStepsPerSixtyFrames) {
    struct Case {
        float scale;
        int steps;
    };
    for (const Case c : {Case{0, 0}, Case{1, 60}, Case{1.5f, 90}, Case{0.5f, 30}}) {
        Time::reset();
        Time::setTimeScale(c.scale);
        int steps = 0;
        for (int frame = 0; frame < 60; ++frame) {
            // At scale 1.5 no frame can take one and a half steps, so the remainder must carry
            // over for 60 frames to total 90.
            const int n = Time::beginFrame(Time::fixedDeltaTime, 5);
            steps += n;
            for (int i = 0; i < n; ++i) Time::endFixedStep();
            Time::endFrame();
        }
        EXPECT_EQ(steps, c.steps) << "time scale " << c.scale;
        EXPECT_EQ(Time::frameCount(), 60u) << "frames go on at any time scale";
    }
}

TEST(TimeTest, AStallIsCappedInsteadOfReplayed) {
    Time::reset();
    EXPECT_EQ(Time::beginFrame(2.0, 5), 5);
    EXPECT_EQ(Time::beginFrame(Time::fixedDeltaTime, 5), 1);
}

}  // namespace
