#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace quorvex {

// What the game needs to find in its asset folder before it starts.
struct GameAssets {
    // One line saying what is wrong with `folder` as the game's assets, or
    // nothing when it holds game data. Single missing files are left to the
    // loaders, which name them and go on.
    static std::optional<std::string> problem(const std::filesystem::path& folder);
};

}  // namespace quorvex
