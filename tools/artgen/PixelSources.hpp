#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "artgen/Image.hpp"

namespace artgen {

// Key drawings kept as text grids of palette letters under assets/art/. A
// file holds any number of named grids:
//
//   # comment
//   = rosy_run_0
//   ..kkkk..
//   .kSSSSk.
//
// A grid runs from its "= name" line to the next one, a blank line or the end.
class PixelSources {
public:
    explicit PixelSources(std::filesystem::path root);

    // The grid `name` of `file` (relative to the root, e.g. "actors/rosy.txt").
    // Files are read once. Throws naming the file and line on a missing file,
    // an unknown letter or a missing grid.
    const Image& get(std::string_view file, std::string_view name);
    // Every grid of a file, by name.
    const std::map<std::string, Image, std::less<>>& file(std::string_view file);

    static std::map<std::string, Image, std::less<>> parse(std::string_view text,
                                                           std::string_view sourceName);

private:
    std::filesystem::path root_;
    std::map<std::string, std::map<std::string, Image, std::less<>>, std::less<>> files_;
};

}  // namespace artgen
