/*
 * Reads and writes PNG files through stb, with four bytes per pixel in both directions. Failures
 * come back as an empty optional or false.
 */
#include "engine/ImageFile.hpp"

// Kept static so tools that link the engine may use stb themselves.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cstring>

namespace engine {

std::optional<Image> ImageFile::loadPng(const std::filesystem::path& path) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb expand every PNG to RGBA; channels receives the file's own count, so
    // sizes below must use 4 instead.
    unsigned char* data = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    if (!data) return std::nullopt;
    Image image{w, h, std::vector<std::uint8_t>(static_cast<size_t>(w) * h * 4)};
    std::memcpy(image.rgba.data(), data, image.rgba.size());
    stbi_image_free(data);
    return image;
}

bool ImageFile::writePng(const std::filesystem::path& path, const Image& image) {
    if (image.width <= 0 || image.height <= 0) return false;
    if (path.has_parent_path()) {
        std::error_code ec;
        // The error_code overload doesn't throw for filesystem errors; if the folder is still
        // absent, the write below fails and returns false.
        std::filesystem::create_directories(path.parent_path(), ec);
    }
    return stbi_write_png(path.string().c_str(), image.width, image.height, 4, image.rgba.data(),
                          image.width * 4) != 0;
}

}  // namespace engine
