#pragma once
#include <stdlib.h>

#include <cstdint>
#include <memory>

#include "TempDir.hpp"
#include "engine/App.hpp"
#include "engine/Log.hpp"
#include "scenes/GameScenes.hpp"

namespace quorvex::test {

// The game in a window on SDL's dummy video driver (whose desktop is
// 1024x768), at 640x960 with a data folder of its own; the drivers are
// unset again when it goes. Tests push SDL events at it and run its frames.
class DummyWindowGame {
public:
    explicit DummyWindowGame(std::uint32_t seed) {
        engine::Log::setEcho(false);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        registerScenes();
        engine::AppOptions options;
        options.seed = seed;
        options.width = 640;
        options.height = 960;
        options.assetDir = QUORVEX_ASSET_DIR;
        options.dataDir = temp.path() / "data";
        app = std::make_unique<engine::App>(options);
    }
    ~DummyWindowGame() {
        app.reset();
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
    }
    DummyWindowGame(const DummyWindowGame&) = delete;
    DummyWindowGame& operator=(const DummyWindowGame&) = delete;

    const testing_support::TempDir temp{"quorvex-window"};
    std::unique_ptr<engine::App> app;
};

}  // namespace quorvex::test
