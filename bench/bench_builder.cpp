// Cost of building rooms: one building pass while playing (one row of the
// busiest layout, at most 3 x 14 cells, every second rendered frame) and a
// whole room built in one pass (the first room of a scene).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Log.hpp"
#include "engine/Physics.hpp"
#include "engine/Resources.hpp"
#include "engine/World.hpp"
#include "objects/Templates.hpp"
#include "rooms/RoomBuilder.hpp"
#include "rooms/RoomCatalogue.hpp"
#include "rooms/Templates.hpp"

namespace {

using quorvex::RoomBuilder;
using quorvex::RoomData;
using quorvex::TileGrid;

int cellsInRow(const RoomData& d, int row) {
    int n = 0;
    for (const TileGrid* g : {&d.bGrid, &d.tGrid, &d.aGrid}) {
        for (int c = 0; c < g->width(); ++c) n += g->at(c, row) != nullptr;
    }
    return n;
}

int cellsIn(const RoomData& d) {
    int n = 0;
    for (int row = 0; row < d.h; ++row) n += cellsInRow(d, row);
    return n;
}

// The catalogue with the real templates and art, and the layout with the most cells.
struct Scene {
    quorvex::RoomCatalogue catalogue;
    RoomData* busiest = nullptr;
    int busiestRow = 0;

    Scene() {
        engine::Log::setEcho(false);
        engine::Resources::setRoot(QUORVEX_ASSET_DIR);
        quorvex::registerRoomTemplates();
        quorvex::registerObjectTemplates();
        catalogue.createRooms();
        for (auto* list :
             {&catalogue.sideTopRooms, &catalogue.sideBottomRooms, &catalogue.topRooms}) {
            for (RoomData& d : *list) {
                if (!busiest || cellsIn(d) > cellsIn(*busiest)) busiest = &d;
            }
        }
        if (!busiest || busiest->h == 0) return;
        for (int row = 0; row < busiest->h; ++row) {
            if (cellsInRow(*busiest, row) > cellsInRow(*busiest, busiestRow)) busiestRow = row;
        }
    }
    bool ready() const { return busiest && busiest->h == RoomBuilder::ROWS; }
};

Scene& scene() {
    static Scene s;
    return s;
}

void clearWorld() {
    engine::World::instance().clear();
    engine::Physics::reset();
}

// One row-building pass: the busiest row of the busiest layout, into a room
// launched row by row (mirrored, as half the rooms are).
void BM_BuildingPassBusiestRow(benchmark::State& state) {
    Scene& s = scene();
    if (!s.ready()) return state.SkipWithError("no layouts under " QUORVEX_ASSET_DIR);
    RoomBuilder builder;
    builder.launchRoomCreation(*s.busiest, 0, 0, true, true, false);
    int rowsInRoom = 0;
    for (auto _ : state) {
        builder.createRoomLine(builder.roomCreations.front(), s.busiestRow);
        if (++rowsInRoom == RoomBuilder::ROWS) {
            state.PauseTiming();
            clearWorld();
            builder.roomCreations.clear();
            builder.launchRoomCreation(*s.busiest, 0, 0, true, true, false);
            rowsInRoom = 0;
            state.ResumeTiming();
        }
    }
    state.counters["cells"] = cellsInRow(*s.busiest, s.busiestRow);
    state.SetLabel(s.busiest->roomName + " row " + std::to_string(s.busiestRow));
    clearWorld();
}
BENCHMARK(BM_BuildingPassBusiestRow)->Unit(benchmark::kMicrosecond);

// A whole row-by-row build, all 64 passes; the counter is the mean pass.
void BM_RowByRowBuildAllPasses(benchmark::State& state) {
    Scene& s = scene();
    if (!s.ready()) return state.SkipWithError("no layouts under " QUORVEX_ASSET_DIR);
    RoomBuilder builder;
    for (auto _ : state) {
        builder.launchRoomCreation(*s.busiest, 0, 0, true, true, false);
        while (!builder.roomCreations.empty()) builder.updateRoomCreations(5);
        state.PauseTiming();
        clearWorld();
        state.ResumeTiming();
    }
    // Seconds per pass: 64 passes per iteration, inverted rate.
    state.counters["per_pass"] =
        benchmark::Counter(2 * RoomBuilder::ROWS, benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
    state.SetLabel(s.busiest->roomName);
    clearWorld();
}
BENCHMARK(BM_RowByRowBuildAllPasses)->Unit(benchmark::kMicrosecond);

// The first room of a scene: everything in one pass.
void BM_BuildRoomAtOnce(benchmark::State& state) {
    Scene& s = scene();
    if (!s.ready()) return state.SkipWithError("no layouts under " QUORVEX_ASSET_DIR);
    RoomData& data = state.range(0) == 0 ? s.catalogue.roomStart : *s.busiest;
    RoomBuilder builder;
    for (auto _ : state) {
        builder.launchRoomCreation(data, 0, 0, false, true, true);
        builder.updateRoomCreations(0);
        state.PauseTiming();
        clearWorld();
        state.ResumeTiming();
    }
    state.counters["cells"] = cellsIn(data);
    state.SetLabel(data.roomName);
    clearWorld();
}
BENCHMARK(BM_BuildRoomAtOnce)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
