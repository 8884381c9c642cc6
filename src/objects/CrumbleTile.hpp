#pragma once
#include <cstdint>
#include <string_view>

#include "objects/AnimatedTile.hpp"

namespace quorvex {

// A block that crumbles away, collider and all, 28 steps after the
// character first touches it; its frames are 28, every third one shown.
class CrumbleTile : public AnimatedTile<> {
public:
    static constexpr std::string_view TEMPLATE = "tile_crumble";
    static constexpr std::int32_t FRAME_STEPS = 3;  // the picture changes every third step
    static constexpr std::int32_t SOUND_AT = 14;
    static constexpr std::int32_t GONE_AT = 29;

    std::int32_t crumbleTimer = 0;

    using AnimatedTile::AnimatedTile;
    static void registerTemplate();

    void fixedUpdate() override;
    void onCollisionEnter(const engine::Contact& contact) override;
    void crumble();
};

}  // namespace quorvex
