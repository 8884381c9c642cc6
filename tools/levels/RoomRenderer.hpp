#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/AtlasIndex.hpp"
#include "engine/ImageFile.hpp"
#include "rooms/RoomData.hpp"
#include "rooms/WorldUnits.hpp"

namespace levels {

// Draws one version of a layout as the builder would lay it out: the game's
// art when the atlases exist, flat colours per kind of cell otherwise (and
// for any object the atlases do not have).
class RoomRenderer {
public:
    static constexpr int TILE_PX = quorvex::WorldUnits::TILE_SIZE_IN_PIXELS;

    // Loads every art/*.atlas under `assetDir` (none is fine).
    explicit RoomRenderer(const std::filesystem::path& assetDir);
    bool hasArt() const { return !atlases_.empty(); }

    engine::Image render(const quorvex::RoomData& room, bool hard, bool mirrored) const;

private:
    struct Atlas {
        engine::AtlasIndex index;
        engine::Image image;
    };
    struct Found {
        const Atlas* atlas;
        const engine::SpriteRegion* region;
    };
    std::optional<Found> sprite(const std::string& name) const;
    std::optional<Found> frame(const std::string& list, int index) const;
    std::optional<Found> frameNamed(const std::string& list, const std::string& name) const;
    std::optional<Found> art(const quorvex::RoomData& room, const quorvex::Tile& tile, int layer,
                             bool flip) const;

    std::vector<Atlas> atlases_;
};

}  // namespace levels
