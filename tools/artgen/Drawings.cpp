#include "artgen/Drawings.hpp"

#include "artgen/Walls.hpp"

namespace artgen {

std::span<const Drawing> drawings() {
    static constexpr Drawing kDrawings[] = {
        {"walls", drawWalls},
    };
    return kDrawings;
}

}  // namespace artgen
