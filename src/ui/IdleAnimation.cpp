/*
 * Loops a frame list on its object, eight updates to a picture, and does nothing when the list is
 * empty.
 */
#include "ui/IdleAnimation.hpp"

#include "engine/GameObject.hpp"
#include "engine/SpriteRenderer.hpp"

namespace quorvex {

void IdleAnimation::update() {
    if (frames.empty()) return;
    engine::showFrame(&gameObject(), frames,
                      (timer / FRAME_TIME) % static_cast<std::int32_t>(frames.size()));
    ++timer;
}

}  // namespace quorvex
