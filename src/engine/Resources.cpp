/*
 * Turns resource names into files under one root folder, and the atlas indexes in its art folder
 * into sprites and frame lists. File look-ups go through find(), which judges a name by its
 * spelling; the size-limited text() also checks where links lead. Sprites, lists and atlases share
 * one Store, filled in one go by the first look-up that needs it and kept until setRoot() replaces
 * it.
 */
#include "engine/Resources.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "engine/Log.hpp"

namespace engine {

namespace {

struct Store {
    std::filesystem::path root;
    bool atlasesLoaded = false;
    std::vector<Resources::Atlas> atlases;
    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites;
    std::map<std::string, FrameList, std::less<>> lists;
    // Owns the frames the lists point to. Each is allocated on its own, so its address holds while
    // this vector grows.
    std::vector<std::unique_ptr<Sprite>> listFrames;
};

Store& store() {
    static Store s;
    return s;
}

// An empty file gives an empty string; nullopt is for one that cannot be opened.
std::optional<std::string> readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace

void Resources::setRoot(const std::filesystem::path& root) {
    Store& s = store();
    // Replacing the whole Store also clears atlasesLoaded, so the next look-up reads the new
    // root's art. Sprite pointers and lists taken from the old Store dangle from here on.
    s = Store{};
    s.root = root;
}

const std::filesystem::path& Resources::root() { return store().root; }

std::optional<std::filesystem::path> Resources::find(std::string_view path,
                                                     std::initializer_list<std::string_view> exts) {
    const std::filesystem::path relative{std::string(path)};
    // Resource paths are names inside the asset directory, never a way out of it.
    if (relative.is_absolute()) return std::nullopt;
    for (const auto& part : relative) {
        if (part == "..") return std::nullopt;
    }
    const std::filesystem::path base = root() / relative;
    std::error_code ec;
    if (std::filesystem::is_regular_file(base, ec)) return base;
    for (std::string_view ext : exts) {
        std::filesystem::path candidate = base;
        // Appends to the name, where replace_extension() would cut a dotted one: "room.2" becomes
        // "room.2.xml", not "room.xml".
        candidate += std::string(ext);
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::text(std::string_view path) {
    auto file = find(path, {".xml", ".txt"});
    if (!file) return std::nullopt;
    return readFile(*file);
}

std::optional<std::string> Resources::text(std::string_view path, std::size_t maxBytes,
                                           std::string& error) {
    std::error_code ec;
    const auto file = find(path, {".xml", ".txt"});
    if (!file) {
        // Something of that name that is no plain file is not "missing".
        const std::filesystem::path named = root() / std::string(path);
        const bool present = std::filesystem::exists(named.string() + ".xml", ec) ||
                             std::filesystem::exists(named.string() + ".txt", ec);
        error = present ? "is not a file" : "not found";
        return std::nullopt;
    }
    // A link may serve inside the folder (a shared copy), never out of it.
    const auto real = std::filesystem::weakly_canonical(*file, ec);
    const auto home = std::filesystem::weakly_canonical(root(), ec);
    // Compared folder by folder: with home /g/assets, /g/assets/a.xml passes, while
    // /g/assets2/a.xml fails at its second folder, which a prefix test on plain strings would let
    // through.
    const auto [mismatch, rest] = std::mismatch(home.begin(), home.end(), real.begin(), real.end());
    if (ec || mismatch != home.end()) {
        error = "leads out of the assets folder";
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(*file, ec);
    if (!ec && size > maxBytes) {
        error = "is " + std::to_string(size) + " bytes, more than " + std::to_string(maxBytes);
        return std::nullopt;
    }
    auto text = readFile(*file);
    if (!text) error = std::string("cannot be read: ") + std::strerror(errno);
    return text;
}

void Resources::loadAtlases() {
    Store& s = store();
    if (s.atlasesLoaded) return;
    // Set before the work, so a missing art folder is not looked for again at each look-up.
    s.atlasesLoaded = true;
    std::error_code ec;
    const auto dir = s.root / "art";
    if (!std::filesystem::is_directory(dir, ec)) return;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.path().extension() == ".atlas") files.push_back(entry.path());
    }
    // Directory order is unspecified. Sorting fixes the atlas ids and which file wins when two
    // define the same name: the later one, so b.atlas over a.atlas.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        auto text = readFile(file);
        if (!text) continue;
        std::vector<std::string> errors;
        Atlas atlas{{}, AtlasIndex::parse(*text, file.filename().string(), errors)};
        for (const auto& e : errors) Log::write(e);
        atlas.imagePath = dir / atlas.index.image;
        // The index this atlas gets from the push_back that ends the loop body. An unreadable file
        // was skipped before this and uses up no id.
        const int id = static_cast<int>(s.atlases.size());
        for (const auto& [name, region] : atlas.index.sprites) {
            s.sprites[name] = std::make_unique<Sprite>(Sprite{id, region, name});
        }
        for (const auto& [name, regions] : atlas.index.frameLists) {
            FrameList& list = s.lists[name];
            // A list of the same name from an earlier file is replaced, not extended.
            list.clear();
            for (size_t i = 0; i < regions.size(); ++i) {
                // An unnamed frame is called after its list and place: the second of "run" is
                // "run[1]".
                std::string frameName = regions[i].name.empty()
                                            ? name + "[" + std::to_string(i) + "]"
                                            : regions[i].name;
                s.listFrames.push_back(
                    std::make_unique<Sprite>(Sprite{id, regions[i], std::move(frameName)}));
                list.push_back(s.listFrames.back().get());
            }
        }
        s.atlases.push_back(std::move(atlas));
    }
}

const std::vector<Resources::Atlas>& Resources::atlases() {
    loadAtlases();
    return store().atlases;
}

const Sprite* Resources::sprite(std::string_view name) {
    loadAtlases();
    auto& sprites = store().sprites;
    auto it = sprites.find(name);
    if (it == sprites.end()) {
        Log::write("missing sprite " + std::string(name));
        return nullptr;
    }
    return it->second.get();
}

const FrameList& Resources::frameList(std::string_view name) {
    loadAtlases();
    // Static, since the caller gets a reference that must outlive the call.
    static const FrameList empty;
    auto& lists = store().lists;
    auto it = lists.find(name);
    if (it == lists.end()) {
        Log::write("missing frame list " + std::string(name));
        return empty;
    }
    return it->second;
}

}  // namespace engine
