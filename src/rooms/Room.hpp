#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.hpp"
#include "engine/GameObject.hpp"
#include "engine/World.hpp"

namespace quorvex {

class RoomData;

// Sits on the root object of every built room instance.
class Room : public engine::Component {
public:
    RoomData* roomData = nullptr;  // the catalogue's layout; lives for the whole program
    bool flipped = false;          // built mirrored left-right
    bool hard = false;             // built as the hard version
    std::vector<engine::Ref<engine::GameObject>> doorTiles;
    std::int32_t totalActiveCoins = 0;  // coins shown when the build finished
};

}  // namespace quorvex
