// The game scene: start to the first frame, making the persistent object
// (every level file and sound clip), and the cost of a frame's fixed step
// with the rooms of a long run left behind (budget: flat in their number).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "engine/App.hpp"
#include "engine/Log.hpp"
#include "engine/Renderer.hpp"
#include "engine/World.hpp"
#include "game/GameController.hpp"
#include "game/Persistent.hpp"
#include "rooms/WorldUnits.hpp"
#include "scenes/GameScenes.hpp"

namespace {

namespace fs = std::filesystem;
using quorvex::GameController;

std::unique_ptr<engine::App> startGame() {
    engine::AppOptions options;
    options.headless = true;
    options.seed = 3;
    options.assetDir = QUORVEX_ASSET_DIR;
    options.dataDir = fs::temp_directory_path() / "quorvex-bench-game";
    auto app = std::make_unique<engine::App>(options);
    if (!app->start("game")) return nullptr;
    return app;
}

// The game scene started once for a benchmark that then measures inside it;
// null (and the benchmark marked failed) when it cannot start.
std::unique_ptr<engine::App> startGameFor(benchmark::State& state) {
    engine::Log::setEcho(false);
    quorvex::registerScenes();
    auto app = startGame();
    if (!app) state.SkipWithError("the game scene did not start");
    return app;
}

// Everything from an empty program to the first picture of the game scene:
// window surface, the catalogue's 121 files, 35 clips, the start room.
void BM_StartToFirstFrame(benchmark::State& state) {
    engine::Log::setEcho(false);
    quorvex::registerScenes();
    for (auto _ : state) {
        auto app = startGame();
        if (!app) {
            state.SkipWithError("the game scene did not start");
            return;
        }
        app->runFrame();
        engine::Renderer::draw();
        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond);

// Drawing one frame of the start room in the off-screen surface, sprite by
// sprite (0) or with the pictures of its still layers (1).
void BM_DrawGameFrame(benchmark::State& state) {
    auto app = startGameFor(state);
    if (!app) return;
    app->runFrame();
    engine::Renderer::setStillLayerPictures(state.range(0) != 0);
    for (auto _ : state) engine::Renderer::draw();
    state.counters["sprites"] = static_cast<double>(engine::Renderer::drawnSprites());
    state.counters["draw_calls"] = static_cast<double>(engine::Renderer::drawCalls());
    state.counters["picture_MiB"] =
        static_cast<double>(engine::Renderer::stillLayerBytes()) / (1024.0 * 1024.0);
    engine::Renderer::setStillLayerPictures(true);
}
BENCHMARK(BM_DrawGameFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The persistent object on its own: all level files read, all clips loaded.
void BM_PersistentCreate(benchmark::State& state) {
    auto app = startGameFor(state);
    if (!app) return;
    for (auto _ : state) {
        engine::World::instance().destroy(quorvex::Persistent::instance->gameObject());
        engine::World::instance().flushDestroyed();
        benchmark::DoNotOptimize(&quorvex::Persistent::create());
    }
}
BENCHMARK(BM_PersistentCreate)->Unit(benchmark::kMillisecond);

// One frame of play (its fixed step and the per-frame work) with three live
// rooms (the start room, its neighbour and one more) and `range(0)` finished
// rooms switched off behind them.
void BM_FrameWithRoomsLeftBehind(benchmark::State& state) {
    // Side by side, as a run leaves them, rather than overlapping.
    constexpr float kRoomSpacing = quorvex::WorldUnits::ROOM_WIDTH;
    auto app = startGameFor(state);
    if (!app) return;
    GameController& c = *GameController::instance;
    quorvex::Persistent& run = *quorvex::Persistent::instance;
    for (int i = 0; i < state.range(0); ++i) {
        quorvex::RoomData& layout =
            run.catalogue.sideBottomRooms[static_cast<std::size_t>(i) %
                                          run.catalogue.sideBottomRooms.size()];
        // Built line by line as the game builds every room after the first: a
        // build done at once would bring a character of its own.
        engine::GameObject& room =
            c.builder.launchRoomCreation(layout, 100.0f + kRoomSpacing * static_cast<float>(i), 0,
                                         i % 2 == 0, i % 3 == 0, false);
        while (!c.builder.roomCreations.empty()) c.builder.updateRoomCreations(run.score);
        room.setActive(false);
    }
    c.builder.launchRoomCreation(run.catalogue.topRooms[0], -100, 0, false, false, true);
    for (int i = 0; i < 120; ++i) app->runFrame();  // neighbours launched and built
    state.counters["objects"] = static_cast<double>(engine::World::instance().objectCount());
    state.counters["active_components"] =
        static_cast<double>(engine::World::instance().activeComponentCount());
    for (auto _ : state) app->runFrame();
}
BENCHMARK(BM_FrameWithRoomsLeftBehind)->Arg(0)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
