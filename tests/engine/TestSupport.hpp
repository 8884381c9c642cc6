#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/ImageFile.hpp"

namespace testing_support {

struct Rgb {
    int r, g, b;
    friend bool operator==(Rgb, Rgb) = default;
};
inline std::ostream& operator<<(std::ostream& o, Rgb c) {
    return o << c.r << "," << c.g << "," << c.b;
}

inline constexpr Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255};

// Paints one opaque pixel of an image stored from the top-left.
inline void setPixel(engine::Image& im, int x, int y, Rgb c) {
    std::uint8_t* p = &im.rgba[(y * im.width + x) * 4];
    p[0] = static_cast<std::uint8_t>(c.r);
    p[1] = static_cast<std::uint8_t>(c.g);
    p[2] = static_cast<std::uint8_t>(c.b);
    p[3] = 255;
}

// Writes an asset root with one atlas of four solid 16x16 sprites: "red",
// "blue" and "white" pivot at their top-left, "green" at its centre.
inline void writeTestAtlas(const std::filesystem::path& root) {
    std::filesystem::create_directories(root / "art");
    engine::Image atlas{64, 16, std::vector<std::uint8_t>(64 * 16 * 4)};
    const Rgb fills[] = {red, green, blue, white};
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 64; ++x) {
            setPixel(atlas, x, y, fills[x / 16]);
        }
    }
    engine::ImageFile::writePng(root / "art" / "test.png", atlas);
    std::ofstream(root / "art" / "test.atlas") << "image test.png\n"
                                                  "sprite red 0 0 16 16 0 0\n"
                                                  "sprite green 16 0 16 16 8 8\n"
                                                  "sprite blue 32 0 16 16 0 0\n"
                                                  "sprite white 48 0 16 16 0 0\n";
}

// A pixel of an image stored from the top-left.
inline Rgb pixel(const engine::Image& im, int x, int y) {
    const std::uint8_t* p = &im.rgba[(y * im.width + x) * 4];
    return {p[0], p[1], p[2]};
}

}  // namespace testing_support
