#include "artgen/PngFile.hpp"

// Static linkage keeps this copy of the writer private to the generator, so it
// cannot clash with another one linked from a library.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <stdexcept>
#include <vector>

namespace artgen {

void writePng(const std::filesystem::path& path, const Image& image) {
    std::vector<unsigned char> bytes;
    bytes.reserve(image.pixels().size() * 4);
    for (const auto& p : image.pixels()) bytes.insert(bytes.end(), {p.r, p.g, p.b, p.a});
    if (!stbi_write_png(path.string().c_str(), image.width(), image.height(), 4, bytes.data(),
                        image.width() * 4))
        throw std::runtime_error("cannot write " + path.string());
}

}  // namespace artgen
