#pragma once
#include <cstdint>

namespace engine {

// Slot and generation of a scene object; a destroyed object's id never
// matches a later object's, so references to it read as empty.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 = no object
    friend bool operator==(ObjectId, ObjectId) = default;
};

}  // namespace engine
