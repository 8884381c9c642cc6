#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "PointerDriver.hpp"
#include "TempDir.hpp"
#include "engine/App.hpp"
#include "engine/Audio.hpp"
#include "engine/Input.hpp"
#include "engine/Scenes.hpp"
#include "engine/Time.hpp"
#include "game/GameFixture.hpp"
#include "scenes/GameScenes.hpp"
#include "scenes/TransitionController.hpp"
#include "ui/SimpleButton.hpp"

namespace quorvex::test {

// The headless program on the built assets, started in a scene of the
// test's choice on a screen of its choice, with the pointer driven between
// frames.
class MenuGame : public ::testing::Test, public testing_support::PointerDriver<MenuGame> {
public:
    template <class F>
    void inputFrame(F feed) {
        engine::Input::beginFrame();
        feed();
        engine::App::updateFrame(engine::Time::fixedDeltaTime);
        engine::App::finishFrame(engine::Time::fixedDeltaTime);
        engine::Time::endFrame();
    }

protected:
    void SetUp() override { GameFixture::freshProgram(); }
    void TearDown() override {
        app.reset();
        engine::App::resetForTests();
    }

    void start(std::string_view scene, int width = 640, int height = 960) {
        app.reset();
        engine::AppOptions options;
        options.headless = true;
        options.seed = 3;
        options.width = width;
        options.height = height;
        options.assetDir = QUORVEX_ASSET_DIR;
        options.dataDir = dataDir;
        app = std::make_unique<engine::App>(options);
        ASSERT_TRUE(app->start(scene));
        engine::Audio::clearStartedClips();
    }

    // The program ended, ready to start again on the same data directory.
    void restartProgram() {
        app.reset();
        GameFixture::freshProgram();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) inputFrame([] {});
    }
    void click(engine::Vec2 at) {
        press(at);
        release(at);
    }
    void key(engine::Key k) {
        inputFrame([&] { engine::Input::pressKey(k); });
        inputFrame([&] { engine::Input::releaseKey(k); });
    }

    // The screen centre of a clickable button; fails the test when there is none.
    static engine::Vec2 centre(const std::string& button) {
        const auto buttons = SimpleButton::clickableCentres();
        const auto found = buttons.find(button);
        EXPECT_NE(found, buttons.end()) << button << " is not clickable";
        return found == buttons.end() ? engine::Vec2{-100, -100} : found->second;
    }
    static bool clickable(const std::string& button) {
        return SimpleButton::clickableCentres().contains(button);
    }
    // The running fade of the scene's transition, to `scene`.
    static bool fadingTo(const TransitionController* fader, std::string_view scene) {
        return fader && fader->gameObject().activeSelf() &&
               fader->transitionPhase == TransitionController::FADING_OUT &&
               fader->nextScene == scene;
    }

    const testing_support::TempDir temp{"quorvex-menus"};
    const std::filesystem::path dataDir = temp.path() / "data";
    std::unique_ptr<engine::App> app;
};

}  // namespace quorvex::test
