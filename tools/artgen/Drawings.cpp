#include "artgen/Drawings.hpp"

#include "artgen/CharacterEffects.hpp"
#include "artgen/Characters.hpp"
#include "artgen/Backdrops.hpp"
#include "artgen/Walls.hpp"

namespace artgen {

std::span<const Drawing> drawings() {
    static constexpr Drawing kDrawings[] = {
        {"walls", drawWalls},
        {"backdrops", drawBackdrops},
        {"characters", drawCharacters},
        {"character effects", drawCharacterEffects},
    };
    return kDrawings;
}

}  // namespace artgen
