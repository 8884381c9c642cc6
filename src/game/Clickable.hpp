#pragma once
#include "engine/Component.hpp"

namespace quorvex {

// A control that latches clicks, as the game flow sees it: the controller
// consumes the pause button's clicks without knowing the interface that draws
// the button.
class Clickable : public engine::Component {
public:
    // True once per click; consumes it.
    virtual bool isPressed() = 0;
};

}  // namespace quorvex
