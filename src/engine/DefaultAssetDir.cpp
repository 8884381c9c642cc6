#include "engine/DefaultAssetDir.hpp"

#include <SDL.h>

#include <system_error>

namespace engine {

std::filesystem::path executableDir() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    // The base path ends in a separator; its parent_path() is the folder itself.
    std::filesystem::path dir = std::filesystem::path(base).parent_path();
    SDL_free(base);
    return dir;
}

std::filesystem::path defaultAssetDir(const std::filesystem::path& exeDir) {
    // Both relative paths are the build's own layout facts, set by CMake.
    const std::filesystem::path installed = (exeDir / QUORVEX_INSTALLED_ASSETS).lexically_normal();
    const std::filesystem::path buildTree = (exeDir / QUORVEX_BUILD_TREE_ASSETS).lexically_normal();
    std::error_code error;
    if (std::filesystem::is_directory(installed, error)) return installed;
    if (std::filesystem::is_directory(buildTree, error)) return buildTree;
    return installed;
}

}  // namespace engine
