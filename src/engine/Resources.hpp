#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AtlasIndex.hpp"

namespace engine {

// A sprite as game code holds it: a region of one loaded atlas.
struct Sprite {
    int atlas = -1;  // index into Resources::atlases()
    SpriteRegion region;
    std::string name;
};
using FrameList = std::vector<const Sprite*>;

// Resources by the game's own paths ("levels/room_x", "sfx/jump2", sprite and
// frame-list names), resolved under one asset directory.
class Resources {
public:
    static void setRoot(const std::filesystem::path& root);
    static const std::filesystem::path& root();

    // The file behind a resource path: the path itself, or with the first of
    // the given extensions that exists. Empty when nothing matches or when the
    // path would leave the asset directory.
    static std::optional<std::filesystem::path> find(std::string_view path,
                                                     std::initializer_list<std::string_view> exts);
    // A text resource ("levels/room_x" finds "levels/room_x.xml").
    static std::optional<std::string> text(std::string_view path);
    // The same, refusing files over `maxBytes`; when there is no text,
    // `error` says why: "not found", "is not a file", "leads out of the
    // assets folder" (a link), "is N bytes, more than M", "cannot be read: ...".
    static std::optional<std::string> text(std::string_view path, std::size_t maxBytes,
                                           std::string& error);

    // Sprites and frame lists come from every art/*.atlas index. Loaded on the
    // first look-up; a name that is not there yields null / an empty list and
    // one log line.
    static const Sprite* sprite(std::string_view name);
    static const FrameList& frameList(std::string_view name);

    struct Atlas {
        std::filesystem::path imagePath;
        AtlasIndex index;
    };
    static const std::vector<Atlas>& atlases();

private:
    static void loadAtlases();
};

}  // namespace engine
