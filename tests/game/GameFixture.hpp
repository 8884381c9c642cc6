#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "TempDir.hpp"
#include "engine/App.hpp"
#include "engine/GameObject.hpp"
#include "engine/Log.hpp"
#include "engine/Scenes.hpp"
#include "engine/World.hpp"
#include "game/GameController.hpp"
#include "game/Persistent.hpp"
#include "game/PlayerCharacter.hpp"
#include "rooms/Room.hpp"
#include "scenes/GameScenes.hpp"
#include "services/Achievements.hpp"

namespace quorvex::test {

// The character as the controller sees it, driven by the test.
class FakeCharacter : public PlayerCharacter {
public:
    bool dead = false;
    int ceilingBlocks = 0;
    int lastDirection = -1;

    void onCreate() override { registerWithController(); }
    bool isDead() const override { return dead; }
    void switchDirection(std::int32_t direction) override { lastDirection = direction; }
    void blockCeiling() override { ++ceilingBlocks; }
};

// The headless game on the built assets, with a seed and a data directory of
// its own; the app is started in the game scene.
class GameFixture : public ::testing::Test {
public:
    // The engine and the game's class-wide records as a new program has them,
    // with the game's scenes registered.
    static void freshProgram() {
        engine::App::resetForTests();
        GameController::progress = {};
        Achievements::clearReported();
        registerScenes();
    }

protected:
    void SetUp() override {
        freshProgram();
        startApp();
    }
    void TearDown() override {
        app.reset();
        engine::App::resetForTests();
    }

    // A new program run on the same data directory, with scripted input if
    // given (lines of "FRAME KEY", frames counted from its start).
    void startApp(const std::string& inputScript = {}) {
        app.reset();
        engine::AppOptions options;
        if (!inputScript.empty()) {
            std::filesystem::create_directories(dataDir);
            options.inputScript = dataDir / "input.txt";
            std::ofstream(*options.inputScript) << inputScript;
        }
        options.headless = true;
        options.width = screenWidth;
        options.height = screenHeight;
        options.seed = 3;
        options.assetDir = QUORVEX_ASSET_DIR;
        options.dataDir = dataDir;
        app = std::make_unique<engine::App>(options);
        ASSERT_TRUE(app->start("game"));
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) app->runFrame();
    }

    // Reloads the game scene now, as a continue or a new run does.
    void reloadScene() { engine::Scenes::loadNow("game"); }

    GameController& controller() { return *GameController::instance; }
    Persistent& run() { return *Persistent::instance; }

    FakeCharacter& addCharacter(engine::Vec3 at) {
        engine::GameObject& o = engine::World::instance().create("character");
        o.setPosition(at);
        return o.add<FakeCharacter>();
    }

    // Frames until the entry sequence of the scene's room has launched its neighbours.
    void untilNeighboursLaunched() {
        for (int i = 0; i < 100 && controller().newRooms.empty(); ++i) app->runFrame();
        ASSERT_FALSE(controller().newRooms.empty());
    }

    int screenWidth = 0, screenHeight = 0;  // pixels; 0: the headless default
    const testing_support::TempDir temp{"quorvex-game"};
    const std::filesystem::path dataDir = temp.path() / "data";
    std::unique_ptr<engine::App> app;
};

}  // namespace quorvex::test
