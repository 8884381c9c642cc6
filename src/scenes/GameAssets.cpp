#include "scenes/GameAssets.hpp"

#include <string_view>

namespace quorvex {

namespace {

// Whether `dir` holds a file named prefix...suffix.
bool holds(const std::filesystem::path& dir, std::string_view prefix, std::string_view suffix) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() >= prefix.size() + suffix.size() && name.starts_with(prefix) &&
            name.ends_with(suffix) && entry.is_regular_file(ec))
            return true;
    }
    return false;
}

}  // namespace

std::optional<std::string> GameAssets::problem(const std::filesystem::path& folder) {
    const std::string named = "assets folder " + folder.string();
    std::error_code ec;
    if (!std::filesystem::exists(folder, ec)) return named + " does not exist";
    if (!std::filesystem::is_directory(folder, ec)) return named + " is not a folder";
    // The sprites and the layouts: without either there is no game to show.
    if (!holds(folder / "art", "", ".atlas") || !holds(folder / "levels", "room_", ".xml"))
        return named + " holds no game data (art/*.atlas and levels/room_*.xml)";
    return std::nullopt;
}

}  // namespace quorvex
