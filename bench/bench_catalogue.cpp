// Start-up cost of the room catalogue: reading and decoding every level file
// the game ships (budget: all of them in under 20 ms).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Log.hpp"
#include "engine/Resources.hpp"
#include "rooms/RoomCatalogue.hpp"

namespace {

using quorvex::RoomCatalogue;
using quorvex::RoomData;

// Looks up every name in the catalogue's lists, and the start room, under the level prefix with an
// .xml ending and counts those with no result; nothing is decoded here.
int countMissingFiles() {
    int missing = 0;
    const auto check = [&](std::string_view name) {
        const std::string path = std::string(RoomData::LEVEL_PATH_PREFIX) + std::string(name);
        missing += !engine::Resources::find(path, {".xml"}).has_value();
    };
    for (auto name : RoomCatalogue::sideTopNames) check(name);
    for (auto name : RoomCatalogue::sideBottomNames) check(name);
    for (auto name : RoomCatalogue::topNames) check(name);
    check(RoomCatalogue::START_ROOM_NAME);
    for (auto name : RoomCatalogue::bonusRoomNames) check(name);
    return missing;
}

void BM_CreateRooms(benchmark::State& state) {
    engine::Log::setEcho(false);
    engine::Resources::setRoot(QUORVEX_ASSET_DIR);
    // Checked ahead of the timed loop, so a run with part of the files fails instead of reporting
    // too short a time.
    if (const int missing = countMissingFiles(); missing > 0) {
        state.SkipWithError((std::to_string(missing) + " of 121 level files are missing under " +
                             QUORVEX_ASSET_DIR "/levels")
                                .c_str());
        return;
    }
    int problems = 0;
    for (auto _ : state) {
        // A new capture and a new catalogue on each pass keep lines and rooms from piling up;
        // destroying both falls inside the timed part.
        engine::Log::Capture log;
        RoomCatalogue catalogue;
        benchmark::DoNotOptimize(catalogue.createRooms());
        // Overwritten on each pass, so the counter shows the last one: 5 captured lines give 3
        // problems.
        problems = static_cast<int>(log.lines().size()) - 2;  // the two catalogue lines
    }
    state.counters["files"] = 121;
    state.counters["problems_logged"] = problems;
}
BENCHMARK(BM_CreateRooms)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
