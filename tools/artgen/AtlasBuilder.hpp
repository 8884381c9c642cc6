#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "artgen/Image.hpp"
#include "artgen/PixelSources.hpp"
#include "artgen/PngFile.hpp"
#include "engine/AtlasIndex.hpp"

namespace artgen {

// One picture as the game sees it: an image and the point of it where the
// owning object's position sits (art pixels from the top-left, y down).
struct Frame {
    Image image;
    float pivotX = 0, pivotY = 0;
    std::string name;  // only for lists the game searches by sprite name
};

// The mirrored partner the room builder uses in mirrored rooms: the pixel
// mirror with the pivot mirrored too.
Frame mirrored(const Frame& f);
std::vector<Frame> mirrored(const std::vector<Frame>& frames);

// The sprites and frame lists of one atlas image ("rooms", "actors", ...).
class AtlasGroup {
public:
    explicit AtlasGroup(std::string name) : name_(std::move(name)) {}

    // Adding a name twice throws: two drawings claiming one name is a bug.
    void sprite(const std::string& name, Frame frame);
    void frames(const std::string& list, std::vector<Frame> frames);

    const std::string& name() const { return name_; }
    const std::map<std::string, Frame>& sprites() const { return sprites_; }
    const std::map<std::string, std::vector<Frame>>& frameLists() const { return lists_; }

    struct Packed {
        Image image;
        engine::AtlasIndex index;
    };
    // Packs every distinct picture once (identical frames share a region) with
    // a 1-pixel gap. Throws when the group does not fit kMaxAtlasSize.
    Packed pack() const;

    static constexpr int kMaxAtlasSize = 2048;  // pixels, each side
    static constexpr int kPadding = 1;          // pixels between regions

private:
    std::string name_;
    std::map<std::string, Frame> sprites_;
    std::map<std::string, std::vector<Frame>> lists_;
};

// Collects every group, then writes <group>.png and <group>.atlas per group and
// one frame-lists.txt ("name count" per list) into the output directory.
class AtlasBuilder {
public:
    explicit AtlasBuilder(std::filesystem::path sourceRoot) : sources_(std::move(sourceRoot)) {}

    AtlasGroup& group(const std::string& name);
    const std::map<std::string, AtlasGroup>& groups() const { return groups_; }
    // Key drawings from assets/art/.
    PixelSources& sources() { return sources_; }

    // Throws on a name used in two groups or on a write failure.
    void write(const std::filesystem::path& dir) const;
    std::string frameListsText() const;

private:
    std::map<std::string, AtlasGroup> groups_;
    PixelSources sources_;
};

}  // namespace artgen
