#pragma once
#include <cstdint>

#include "engine/Component.hpp"

namespace quorvex {

// A bullet of the controller's pool. The controller hands it out turned
// toward its direction of flight and takes it back; its flight, hit test and
// burst belong to the room objects.
class PooledBullet : public engine::Component {
public:
    std::int32_t rotation = 0;  // direction of flight, degrees: 0 left, 180 right, 90 down, -90 up

    // Prepares a bullet just taken from the pool, already in its room.
    virtual void reset() = 0;
};

}  // namespace quorvex
