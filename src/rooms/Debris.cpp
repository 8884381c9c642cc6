/*
 * Throws up and drops burst pieces whose handles and speeds live in the caller's two arrays,
 * matched by index: scatter fills them once, then fall, called each step with the same arrays,
 * moves the pieces.
 */
#include "rooms/Debris.hpp"

#include <algorithm>

#include "engine/Random.hpp"
#include "engine/SpriteRenderer.hpp"

namespace quorvex::Debris {

void scatter(engine::GameObject* room, engine::Vec3 spot, const engine::FrameList& frames,
             std::span<engine::Ref<engine::GameObject>> pieces, std::span<engine::Vec2> speeds) {
    // The shortest list sets the count, so spare slots stay as they were, and fall skips the empty
    // ones.
    const std::size_t n = std::min({frames.size(), pieces.size(), speeds.size()});
    for (std::size_t i = 0; i < n; ++i) {
        engine::GameObject& piece = engine::World::instance().create("debris", room);
        piece.add<engine::SpriteRenderer>(frames[i]);
        const float x = engine::Random::range(-SCATTER, SCATTER);
        const float y = LIFT + engine::Random::range(-SCATTER, SCATTER);
        piece.setLocalPosition(spot + engine::Vec3{x, y, IN_FRONT});
        pieces[i].reset(&piece);
        const float vx = engine::Random::range(-SPREAD, SPREAD);
        speeds[i] = {vx, engine::Random::range(RISE_MIN, RISE_MAX)};
    }
}

void fall(std::span<engine::Ref<engine::GameObject>> pieces, std::span<engine::Vec2> speeds) {
    const std::size_t n = std::min(pieces.size(), speeds.size());
    for (std::size_t i = 0; i < n; ++i) {
        engine::GameObject* piece = pieces[i].get();
        if (!piece) continue;
        engine::Vec2& speed = speeds[i];
        piece->setLocalPosition(piece->localPosition() + engine::Vec3{speed.x, speed.y, 0});
        speed.x *= DRAG;
        // A piece thrown up at 0.1 stops rising after 25 steps and reaches the -0.18 limit after
        // about 70.
        speed.y = std::max(speed.y - GRAVITY, MAX_FALL);
    }
}

}  // namespace quorvex::Debris
