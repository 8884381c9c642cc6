#pragma once

#include "objects/EntityOnPath.hpp"

namespace quorvex {

// What crushing blocks and the lasers that travel with them share: they hold
// until their room is entered, and pick up speed from rest at every point, a
// little more each step, up to a top speed.
class Crusher : public EntityOnPath {
public:
    static constexpr float START = 0.005f;  // units per step, on creation
    static constexpr float GAIN = 0.0008f;  // units per step, each step
    static constexpr float TOP = 0.04f;     // units per step: reached 50 steps after a stop

    static constexpr float accelerated(float speed) {
        return speed + GAIN < TOP ? speed + GAIN : TOP;
    }

    Crusher() : EntityOnPath(true) { speed = START; }

    // Picks up speed even while its room is not current or it holds, so a
    // crusher starts its first leg at full speed.
    void fixedUpdate() override {
        speed = accelerated(speed);
        EntityOnPath::fixedUpdate();
    }

protected:
    void reachedPoint() override { speed = 0; }
};

}  // namespace quorvex
