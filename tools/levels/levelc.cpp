// levelc: compiles authored layouts (".room") to the level files the game
// reads, "<out>/room_<name>.xml".
//
//   levelc --out DIR FILE.room...
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "levels/CompiledLevel.hpp"
#include "levels/RoomSource.hpp"

// Compiles each input independently. A SourceError is printed and counted, and the remaining files
// are still compiled. Returns 2 for bad usage, 1 if any file failed and 0 otherwise.
int main(int argc, char** argv) {
    std::filesystem::path outDir;
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A trailing "--out" with no value falls through and is taken as an input name.
        if (arg == "--out" && i + 1 < argc) {
            outDir = argv[++i];
        } else {
            inputs.emplace_back(arg);
        }
    }
    if (outDir.empty() || inputs.empty()) {
        std::fprintf(stderr, "usage: levelc --out DIR FILE.room...\n");
        return 2;
    }
    std::filesystem::create_directories(outDir);
    int failures = 0;
    for (const auto& input : inputs) {
        try {
            const levels::RoomSource source = levels::parseRoomSource(input);
            const std::string xml = levels::toLevelXml(levels::compileLevel(source));
            const auto target = outDir / ("room_" + source.name + ".xml");
            // Opened only after parsing and compiling succeed, so a faulty source leaves an
            // earlier output file untouched.
            std::ofstream out(target, std::ios::binary);
            out << xml;
            // Catches a failed open too, because the stream stays in its failed state through the
            // write.
            if (!out) throw levels::SourceError(target.string() + ":0: cannot write the file");
        } catch (const levels::SourceError& e) {
            std::fprintf(stderr, "%s\n", e.what());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
