#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

// An RGBA image in memory, rows from the top.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

// PNG files for atlases, screenshots and tools.
class ImageFile {
public:
    static std::optional<Image> loadPng(const std::filesystem::path& path);
    static bool writePng(const std::filesystem::path& path, const Image& image);
};

}  // namespace engine
