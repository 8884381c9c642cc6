#pragma once
#include <gtest/gtest.h>

#include "engine/App.hpp"
#include "engine/Audio.hpp"
#include "engine/Log.hpp"
#include "engine/Renderer.hpp"
#include "engine/Resources.hpp"
#include "engine/Scenes.hpp"
#include "engine/Templates.hpp"
#include "engine/Time.hpp"
#include "engine/World.hpp"
#include "scenes/Templates.hpp"
#include "services/PlatformBridge.hpp"
#include "services/SoundManager.hpp"

namespace testing_support {

// The built assets, the silent audio backend, a 640 by 960 headless screen
// and a clean world with the scene templates registered.
struct SceneFixture : ::testing::Test {
    engine::World& world = engine::World::instance();

    void SetUp() override {
        engine::App::resetForTests();
        engine::Resources::setRoot(QUORVEX_ASSET_DIR);
        engine::Audio::init(engine::Audio::Backend::Silent);
        ASSERT_TRUE(engine::Renderer::openHeadless(640, 960));
        quorvex::registerSceneTemplates();
        quorvex::PlatformBridge::RewardedAdIsDisplayed = false;
    }
    void TearDown() override { engine::App::resetForTests(); }

    // One rendered frame as the engine's loop runs it headless, in two
    // halves so a test can look between the updates and the frame's end.
    void frame() {
        runUpdates();
        endFrame();
    }
    static void runUpdates() { engine::App::updateFrame(engine::Time::fixedDeltaTime); }
    // Deferred destroys, scene loads, sound time.
    static void endFrame() {
        engine::App::finishFrame(engine::Time::fixedDeltaTime);
        engine::Time::endFrame();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
};

}  // namespace testing_support
