#pragma once
#include "engine/Component.hpp"

namespace quorvex {

// A door built into a room (listed in Room.doorTiles). The controller closes
// the doors of a room behind the character; the door itself, with its
// animation and collider, belongs to the room objects.
class RoomDoor : public engine::Component {
public:
    virtual void close() = 0;
};

}  // namespace quorvex
