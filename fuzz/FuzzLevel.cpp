// The level reader and the room builder on any file: normal, hard and
// mirrored builds of whatever the reader accepts.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/App.hpp"
#include "engine/Log.hpp"
#include "engine/Physics.hpp"
#include "engine/Resources.hpp"
#include "engine/World.hpp"
#include "rooms/RoomBuilder.hpp"
#include "rooms/RoomData.hpp"
#include "scenes/GameScenes.hpp"

namespace {

namespace fs = std::filesystem;

// A scratch folder, removed when the fuzzer exits.
struct Scratch {
    fs::path path;
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

// An asset root of the fuzzer's own: the game's art, and one level file.
const fs::path& root() {
    static const Scratch dir{fs::temp_directory_path() /
                             ("quorvex-fuzz-" + std::to_string(::getpid()))};
    static const bool made = [] {
        fs::create_directories(dir.path / "levels");
        const char* assets = std::getenv("QUORVEX_ASSETS");
        fs::create_directory_symlink(fs::absolute(assets ? assets : QUORVEX_ASSET_DIR) / "art",
                                     dir.path / "art");
        return true;
    }();
    static_cast<void>(made);
    return dir.path;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setEcho(false);
    engine::Resources::setRoot(root());
    quorvex::registerScenes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::ofstream(root() / "levels" / "room_fuzz.xml", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    quorvex::RoomData room = quorvex::RoomData::create("fuzz");
    if (room.playProblem()) return 0;  // the game never builds it
    for (const auto& [flipped, hard] : {std::pair{false, false}, {false, true}, {true, false}}) {
        quorvex::RoomBuilder builder;
        builder.launchRoomCreation(room, 0, 0, flipped, hard, true);
        builder.updateRoomCreations(0);
        engine::World::instance().clear();
        engine::Physics::reset();
    }
    return 0;
}
