// levelrender: draws one layout to PNG, as the game would build it.
//
//   levelrender LEVEL.xml OUT.png [--hard] [--mirror] [--scale N] [--assets DIR]
//
// The art comes from DIR/art/*.atlas (DIR defaults to the level file's
// asset directory); without atlases every cell is drawn in a flat colour.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/ImageFile.hpp"
#include "engine/Log.hpp"
#include "engine/Resources.hpp"
#include "engine/Text.hpp"
#include "levels/RoomRenderer.hpp"

// Finds the room by name instead of opening the given path: the path is split into an asset root
// and a room name, RoomData::create loads that room, RoomRenderer draws it at art size and the
// pixels are then enlarged. Exits with 2 for bad arguments, 1 when the room has no width or the
// PNG cannot be written, and 0 otherwise.
int main(int argc, char** argv) {
    std::filesystem::path level, out, assets;
    bool hard = false, mirror = false;
    int scale = 2;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--hard")
            hard = true;
        else if (arg == "--mirror")
            mirror = true;
        else if (arg == "--scale" && i + 1 < argc)
            scale = engine::parseNumber<int>(argv[++i]).value_or(0);
        else if (arg == "--assets" && i + 1 < argc)
            assets = argv[++i];
        else if (level.empty())
            level = arg;
        else
            out = arg;
    }
    // A --scale value that is not a number became 0 above, so it ends here along with zero,
    // negative scales and missing paths.
    if (level.empty() || out.empty() || scale < 1) {
        std::fprintf(stderr,
                     "usage: levelrender LEVEL.xml OUT.png [--hard] [--mirror] [--scale N] "
                     "[--assets DIR]\n");
        return 2;
    }
    // A level file lives at <assets>/levels/room_<name>.xml.
    const auto levelsDir = std::filesystem::absolute(level).parent_path();
    if (assets.empty()) assets = levelsDir.parent_path();
    std::string name = level.stem().string();
    // rfind from position 0 matches a prefix only: room_cave.xml gives cave, and a stem without
    // the prefix is kept whole.
    if (name.rfind("room_", 0) == 0) name = name.substr(5);
    // Must come before the room is created, since create gets only a name. The root follows the
    // level file even with --assets, which moves just the art.
    engine::Resources::setRoot(levelsDir.parent_path());
    engine::Log::Capture reader;
    const quorvex::RoomData room = quorvex::RoomData::create(name);
    for (const auto& line : reader.lines()) std::fprintf(stderr, "%s\n", line.c_str());
    if (room.w == 0) return 1;

    const levels::RoomRenderer renderer(assets);
    const engine::Image small = renderer.render(room, hard, mirror);
    engine::Image big;
    big.width = small.width * scale;
    big.height = small.height * scale;
    big.rgba.resize(std::size_t(big.width) * big.height * 4);
    // Nearest-neighbour enlargement: at scale 2, output columns 0 and 1 both read source column 0,
    // so pixel edges stay hard.
    for (int y = 0; y < big.height; ++y)
        for (int x = 0; x < big.width; ++x)
            for (int c = 0; c < 4; ++c)
                big.rgba[(std::size_t(y) * big.width + x) * 4 + c] =
                    small.rgba[(std::size_t(y / scale) * small.width + x / scale) * 4 + c];
    if (!engine::ImageFile::writePng(out, big)) {
        std::fprintf(stderr, "cannot write %s\n", out.string().c_str());
        return 1;
    }
    std::printf("%s: %s%s%s\n", out.string().c_str(), renderer.hasArt() ? "art" : "flat colours",
                hard ? ", hard" : "", mirror ? ", mirrored" : "");
    return 0;
}
