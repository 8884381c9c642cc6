/*
 * Reads every .atlas index in the art folder on first use, pairs it with its decoded PNG and gives
 * all later callers the same list. Parse and image problems are collected per atlas instead of
 * stopping the load, so the error list tells whether the image can be relied on. A region passed
 * in for its pixels must belong to that atlas and lie inside its image.
 */
#pragma once
// The generated atlases as the tests read them: every index with its decoded
// image, so a test can look at a region's pixels.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/AtlasIndex.hpp"
#include "engine/ImageFile.hpp"

namespace arttest {

struct LoadedAtlas {
    std::filesystem::path file;
    engine::AtlasIndex index;
    engine::Image image;
    std::vector<std::string> errors;
};

inline std::filesystem::path artDir() { return std::filesystem::path(QUORVEX_ASSET_DIR) / "art"; }

inline const std::vector<LoadedAtlas>& loadedAtlases() {
    static const std::vector<LoadedAtlas> all = [] {
        std::vector<LoadedAtlas> out;
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(artDir()))
            if (entry.path().extension() == ".atlas") files.push_back(entry.path());
        // Directory iteration has no specified order. Sorting fixes the order of the atlases, and
        // with it which entry wins when a caller merges them by name.
        std::sort(files.begin(), files.end());
        for (const auto& f : files) {
            LoadedAtlas a;
            a.file = f;
            std::ifstream in(f);
            std::stringstream text;
            text << in.rdbuf();
            a.index = engine::AtlasIndex::parse(text.str(), f.filename().string(), a.errors);
            if (auto img = engine::ImageFile::loadPng(artDir() / a.index.image))
                a.image = *img;
            else
                a.errors.push_back("cannot load " + a.index.image);
            out.push_back(std::move(a));
        }
        return out;
    }();
    return all;
}

// A region's pixels, row by row, RGBA.
inline std::vector<std::uint8_t> pixelsOf(const LoadedAtlas& a, const engine::SpriteRegion& r) {
    std::vector<std::uint8_t> out;
    for (int y = r.y; y < r.y + r.h; ++y) {
        const auto* row = a.image.rgba.data() + (static_cast<size_t>(y) * a.image.width + r.x) * 4;
        out.insert(out.end(), row, row + static_cast<size_t>(r.w) * 4);
    }
    return out;
}

}  // namespace arttest
