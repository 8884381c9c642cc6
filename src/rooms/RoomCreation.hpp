#pragma once
#include <cstdint>
#include <vector>

#include "engine/GameObject.hpp"
#include "engine/World.hpp"
#include "rooms/Room.hpp"

namespace quorvex {

class RoomData;

// A room build in progress, kept in the builder's list from its launch until
// the pass that finishes it.
struct RoomCreation {
    bool allAtOnce = false;  // every row in the next pass
    RoomData* roomData = nullptr;
    float xOffset = 0, yOffset = 0;  // world position of the room's origin (its top-left corner)
    bool roomFlippedX = false;
    bool hard = false;
    std::int32_t timer = 0;  // building passes done so far
    bool characterBuilt = false;
    engine::Ref<engine::GameObject> room;
    engine::Ref<Room> roomScript;
    std::vector<engine::Ref<engine::GameObject>>
        coins;  // built so far, hidden until the build finishes
};

}  // namespace quorvex
