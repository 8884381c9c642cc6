#pragma once
#include <cstdint>
#include <string_view>

namespace quorvex {

// What a name in a layer text stands for. Names outside the vocabulary are
// plain wall or backdrop pieces stored under their own name with variant 0.
struct TileKind {
    enum class Effect {
        STORE,         // a tile, nothing more
        EMPTY,         // "-": the cell keeps its content
        CHARACTER,     // spawn cell; never mirrored
        DOOR,          // two "door_collider" cells below make it three cells tall
        SQUASH_BLOCK,  // also listed in squashBlockTiles
        SQUASH_LASER,  // also listed in squashBlockLasers
        EXIT,          // markers: act on the layout, store nothing
        FLAG_HARD,
        GROUP,
    };
    std::string_view storedName;
    std::string_view templateName;
    std::int32_t variant = 1;
    Effect effect = Effect::STORE;
    std::int32_t group = 0;  // for GROUP markers

    bool isMarker() const {
        return effect == Effect::EXIT || effect == Effect::FLAG_HARD || effect == Effect::GROUP;
    }
};

class TileVocabulary {
public:
    // Names are compared exactly, case included. Null for names outside the
    // vocabulary.
    static const TileKind* find(std::string_view layerName);
    // Plain wall pieces of the tile layer: "tile_small" or a number from 1 up.
    static bool isWallPiece(std::string_view name);

    static constexpr std::string_view DOOR_COLLIDER = "door_collider";
};

}  // namespace quorvex
