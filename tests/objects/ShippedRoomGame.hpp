#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "TempDir.hpp"
#include "engine/App.hpp"
#include "game/GameController.hpp"
#include "game/RunStart.hpp"
#include "rooms/RoomCatalogue.hpp"
#include "scenes/GameScenes.hpp"
#include "services/Achievements.hpp"

namespace quorvex::test {

inline std::string levelText(std::string_view layout) {
    std::ifstream in(std::filesystem::path(QUORVEX_ASSET_DIR) / "levels" /
                     ("room_" + std::string(layout) + ".xml"));
    return {std::istreambuf_iterator<char>(in), {}};
}

// The shipped layouts whose level text names any of `kinds`; those with
// hard-only objects run as their hard version too ("NAME:hard", as `--room`
// takes it).
inline std::vector<std::string> layoutsWith(std::span<const std::string_view> kinds) {
    std::vector<std::string> out;
    for (std::string_view name : RoomCatalogue::allNames()) {
        const std::string text = levelText(name);
        const bool holds = std::any_of(kinds.begin(), kinds.end(), [&](auto kind) {
            return text.find(kind) != std::string::npos;
        });
        if (!holds) continue;
        out.emplace_back(name);
        if (text.find("flag_hard") != std::string::npos) out.push_back(std::string(name) + ":hard");
    }
    return out;
}

// A case name for a layout as `--room` takes it.
inline std::string layoutCaseName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    std::replace(name.begin(), name.end(), ':', '_');
    return name;
}

// The game begun in a shipped layout as `--room` does, with the character
// kept at its entrance (a turn each frame: it treads on the spot).
class ShippedRoomGame : public ::testing::TestWithParam<std::string> {
protected:
    static constexpr int FRAMES = 600;

    void SetUp() override {
        engine::App::resetForTests();
        GameController::progress = {};
        Achievements::clearReported();
    }
    void TearDown() override {
        app.reset();
        engine::App::resetForTests();
    }

    void startIn(const std::string& layout) {
        std::ofstream script(temp.path() / "hold.txt");
        for (int frame = 0; frame < FRAMES; frame += 2)
            script << frame << " left\n" << frame + 1 << " right\n";
        script.close();
        std::string error;
        ASSERT_TRUE(RunStart::choose(layout, std::nullopt, error)) << error;
        registerScenes();
        engine::AppOptions options;
        options.headless = true;
        options.seed = 3;
        options.assetDir = QUORVEX_ASSET_DIR;
        options.dataDir = temp.path() / "data";
        options.inputScript = temp.path() / "hold.txt";
        app = std::make_unique<engine::App>(options);
        ASSERT_TRUE(app->start("game"));
        ASSERT_TRUE(GameController::instance);
    }
    void runTo(int frame) {
        for (; framesRun < frame; ++framesRun) app->runFrame();
    }

    const testing_support::TempDir temp{"quorvex-shipped"};
    std::unique_ptr<engine::App> app;
    int framesRun = 0;
};

}  // namespace quorvex::test
