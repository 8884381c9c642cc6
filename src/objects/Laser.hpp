#pragma once

#include "engine/Component.hpp"

namespace quorvex {

// The beam of a laser emitter, a child object of the emitter. Its emitter
// tells it the direction it was set up with.
class Laser : public engine::Component {
public:
    float rotation = 0;  // degrees
};

}  // namespace quorvex
