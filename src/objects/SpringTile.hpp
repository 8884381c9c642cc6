#pragma once
#include <cstdint>
#include <string_view>

#include "objects/AnimatedTile.hpp"

namespace quorvex {

// Throws the character upward when it lands on the spring from above; the
// bounce plays on the per-frame clock and cannot be set off again meanwhile. Its frames: 0 at rest,
// 1-9 the bounce.
class SpringTile : public AnimatedTile<> {
public:
    static constexpr std::string_view TEMPLATE = "spring_tile";
    static constexpr float force = 6.0f;            // units per second, upward
    static constexpr std::int32_t BOUNCE_END = 10;  // frames

    std::int32_t timer = 0;  // frames into the bounce

    using AnimatedTile::AnimatedTile;
    static void registerTemplate();

    void update() override;
    void onCollisionEnter(const engine::Contact& contact) override;
    // Throws `character` (an object with a body) unless a bounce plays or it
    // is not above the spring.
    void trigger(engine::GameObject& character);
};

}  // namespace quorvex
