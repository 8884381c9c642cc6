#pragma once
#include <cstdint>
#include <string_view>

#include "engine/BoxCollider.hpp"
#include "engine/World.hpp"
#include "game/RoomDoor.hpp"
#include "objects/AnimatedTile.hpp"

namespace quorvex {

// A room's entrance door: open until the controller closes it behind the
// character, then solid for the rest of the room's life. Its frames: 0 open, 1-22 closing, 22 shut.
class Door : public AnimatedTile<RoomDoor> {
public:
    static constexpr std::string_view TEMPLATE = "tile_door";
    static constexpr std::int32_t HIT_AT = 7;       // timer value when the shutter hits the floor
    static constexpr std::int32_t LAST_FRAME = 22;  // shut
    static constexpr float SHAKE_X = 0.2f, SHAKE_Y = 1.7f;  // pixels

    engine::Ref<engine::BoxCollider> collider;
    std::int32_t timer = 0;  // steps into the closing

    using AnimatedTile::AnimatedTile;
    static void registerTemplate();

    void onCreate() override;
    void fixedUpdate() override;
    void close() override;
};

}  // namespace quorvex
