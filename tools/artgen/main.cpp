// artgen: draws every sprite and frame list of the game into atlas groups.
//
//   artgen --sources DIR [--out DIR] [--contact-sheets DIR [--scale N]]
//          [--icons DIR --icon-name NAME]
//
// --sources is assets/art (the pixel sources), --out receives <group>.png,
// <group>.atlas and frame-lists.txt; --contact-sheets also writes one picture
// per group for people to look at; --icons writes the application icon in an
// icon theme's folder layout, as NAME.png and NAME.svg.
#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "artgen/AppIcon.hpp"
#include "artgen/AtlasBuilder.hpp"
#include "artgen/ContactSheet.hpp"
#include "artgen/Drawings.hpp"
#include "artgen/RoomPreview.hpp"
#include "engine/Text.hpp"

namespace {

struct Options {
    std::filesystem::path sources, out, sheets, icons;
    std::string iconName;
    int scale = 3;
};

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (i + 1 >= argc) return false;
        const char* value = argv[++i];
        if (arg == "--sources")
            o.sources = value;
        else if (arg == "--out")
            o.out = value;
        else if (arg == "--contact-sheets")
            o.sheets = value;
        else if (arg == "--icons")
            o.icons = value;
        else if (arg == "--icon-name")
            o.iconName = value;
        else if (arg == "--scale")
            o.scale = engine::parseNumber<int>(value).value_or(0);
        else
            return false;
    }
    if (o.icons.empty() != o.iconName.empty() || o.scale < 1) return false;
    return !o.sources.empty() && (!o.out.empty() || !o.sheets.empty() || !o.icons.empty());
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::cerr << "usage: artgen --sources DIR [--out DIR] [--contact-sheets DIR [--scale N]] "
                     "[--icons DIR --icon-name NAME]\n";
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    try {
        artgen::AtlasBuilder atlas(options.sources);
        if (!options.icons.empty())
            artgen::AppIcon::writeAll(atlas.sources(), options.icons, options.iconName);
        if (options.out.empty() && options.sheets.empty()) return 0;
        for (const auto& d : artgen::drawings()) {
            try {
                d.draw(atlas);
            } catch (const std::exception& e) {
                throw std::runtime_error(std::string(d.name) + ": " + e.what());
            }
        }
        if (!options.out.empty()) atlas.write(options.out);
        if (!options.sheets.empty()) {
            artgen::ContactSheet::writeAll(atlas, options.sheets, options.scale);
            artgen::RoomPreview::write(atlas, options.sheets, options.scale);
        }
        size_t lists = 0, sprites = 0;
        for (const auto& [name, g] : atlas.groups()) {
            lists += g.frameLists().size();
            sprites += g.sprites().size();
        }
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count();
        std::cout << "artgen: " << atlas.groups().size() << " groups, " << lists << " frame lists, "
                  << sprites << " sprites in " << ms << " ms\n";
    } catch (const std::exception& e) {
        std::cerr << "artgen: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
