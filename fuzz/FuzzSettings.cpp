// The settings store opened on any file: read, write and save whatever it
// holds or recovers.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/Log.hpp"
#include "engine/Settings.hpp"

namespace fs = std::filesystem;

// Stores the input bytes as the settings file in a folder of this process, then opens the store on
// them, reads and rewrites four numbers, saves and closes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A scratch folder, removed when the fuzzer exits.
    static const struct Scratch {
        fs::path path =
            fs::temp_directory_path() / ("quorvex-fuzz-settings-" + std::to_string(::getpid()));
        ~Scratch() {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    } scratch;
    const fs::path& dir = scratch.path;
    engine::Log::setEcho(false);
    // Clears what the save for the previous input left, so that each run starts from its own
    // bytes.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The stream is a temporary: it is flushed and closed at the semicolon, before open() reads
    // the file.
    std::ofstream(dir / engine::Settings::FILE_NAME, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::Settings::open(dir);
    for (const char* key : {"total coins", "best score", "unlocked1", "music on"}) {
        const int value = engine::Settings::getInt(key, 0, 0);
        // The comparison adds 1 below 1000 and 0 from there on: 41 becomes 42, 1000 stays, and the
        // largest int cannot overflow.
        engine::Settings::setInt(key, value + (value < 1000));
    }
    engine::Settings::getString("maker web address");
    engine::Settings::save();
    engine::Settings::close();
    return 0;
}
