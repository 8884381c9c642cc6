#pragma once
#include <cstdint>

#include "engine/Component.hpp"

namespace quorvex {

// A number on screen, as the game flow sees it: the controller keeps the
// score, the coin counter and the resume countdown up to date without knowing
// the interface's sprite text that draws them.
class NumberDisplay : public engine::Component {
public:
    // v is not negative.
    virtual void setValue(std::int32_t v) = 0;
    virtual std::int32_t getValue() const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void setScale(float s) = 0;
};

}  // namespace quorvex
