#pragma once
#include <cstdint>
#include <utility>

#include "engine/Component.hpp"
#include "engine/Resources.hpp"

namespace quorvex {

// A picture that loops its frame list on the object's own display, counting
// rendered frames: the characters standing in the character panel's tube.
class IdleAnimation : public engine::Component {
public:
    static constexpr std::int32_t FRAME_TIME = 8;  // frames each picture stands

    explicit IdleAnimation(engine::FrameList frames) : frames(std::move(frames)) {}

    engine::FrameList frames;
    std::int32_t timer = 0;

    void update() override;
};

}  // namespace quorvex
