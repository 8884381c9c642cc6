// Engine loop costs: an empty headless frame, and fixed steps of a scene with
// many live components with and without a large switched-off part.
#include <benchmark/benchmark.h>

#include "engine/App.hpp"
#include "engine/Scenes.hpp"
#include "engine/World.hpp"

namespace {

struct Spinner : engine::Component {
    float angle = 0;
    void fixedUpdate() override {
        angle += 1.5f;
        gameObject().setLocalRotation(angle);
    }
};

void buildScene(int active, int inactive) {
    engine::World& world = engine::World::instance();
    world.clear();
    for (int i = 0; i < active; ++i) world.create("live").add<Spinner>();
    // Rooms left behind: switched-off parents with children that carry components.
    constexpr int perRoom = 100;
    for (int r = 0; r < inactive / perRoom; ++r) {
        engine::GameObject& room = world.create("old room");
        for (int i = 0; i < perRoom; ++i) world.create("tile", &room).add<Spinner>();
        room.setActive(false);
    }
}

void BM_EmptyHeadlessFrame(benchmark::State& state) {
    engine::Scenes::add("empty", [] {});
    engine::AppOptions options;
    options.headless = true;
    options.seed = 1;
    engine::App app(options);
    app.start("empty");
    for (auto _ : state) app.runFrame();
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EmptyHeadlessFrame);

void BM_FixedStep(benchmark::State& state) {
    buildScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    engine::World& world = engine::World::instance();
    for (auto _ : state) world.fixedUpdate();
    state.counters["steps/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    world.clear();
}
BENCHMARK(BM_FixedStep)->Args({1000, 0})->Args({1000, 100000});

}  // namespace

BENCHMARK_MAIN();
