// The program keeps saved settings in its data directory across runs and
// drops what was written but not saved.
#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.hpp"
#include "TestSupport.hpp"
#include "engine/App.hpp"
#include "engine/Scenes.hpp"
#include "engine/Settings.hpp"

namespace {

namespace fs = std::filesystem;

// Runs one whole program life on dataDir: the callback works between start() and run(), and the
// App is destroyed on return, so a second call with the same directory acts as a restart. A failed
// start leaves only this helper, not the calling test.
void runOnce(const fs::path& dataDir, const std::function<void()>& during) {
    engine::Scenes::add("settings_probe", [] {});
    engine::AppOptions options;
    options.headless = true;
    options.frames = 2;
    options.dataDir = dataDir;
    engine::App app(options);
    ASSERT_TRUE(app.start("settings_probe"));
    during();
    app.run();
}

TEST(AppProgressTest, SavedValuesSurviveARestartAndUnsavedOnesDoNot) {
    const testing_support::TempDir temp("quorvex-app-progress");
    const fs::path dir = temp.path() / "data";
    runOnce(dir, [] {
        engine::Settings::setInt("best score", 12);
        engine::Settings::save();
        // Set after save(), so the next run must not find it and gets its own default, -1.
        engine::Settings::setInt("total coins", 99);
    });
    EXPECT_TRUE(fs::exists(dir / "settings.sqlite"));
    runOnce(dir, [] {
        EXPECT_EQ(engine::Settings::getInt("best score"), 12);
        EXPECT_EQ(engine::Settings::getInt("total coins", -1), -1);
    });
}

}  // namespace
