#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "TempDir.hpp"
#include "engine/App.hpp"
#include "engine/AtlasImages.hpp"
#include "engine/Renderer.hpp"
#include "engine/Scenes.hpp"
#include "scenes/GameScenes.hpp"

namespace {

using testing::IsEmpty;

// A program starting in a scene has the pictures of that scene's first
// frame decoded while its window opens, and only those: one left out is
// decoded while the player waits, one too many is held for nothing.
class FirstFrameImages : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override { engine::App::resetForTests(); }
    void TearDown() override { engine::App::resetForTests(); }
};

TEST_P(FirstFrameImages, AreDecodedAheadAndTakenByTheFirstFrame) {
    quorvex::registerScenes();
    const testing_support::TempDir temp("quorvex-first-images");
    engine::AppOptions options;
    options.headless = true;
    options.frames = 1;
    options.assetDir = QUORVEX_ASSET_DIR;
    options.dataDir = temp.path() / "data";
    engine::App app(options);
    const auto scene = quorvex::sceneForOption(GetParam());
    ASSERT_TRUE(scene);
    ASSERT_TRUE(app.start(*scene));
    ASSERT_EQ(engine::Scenes::current(), *scene);
    engine::Renderer::draw();
    EXPECT_THAT(engine::AtlasImages::untaken(), IsEmpty());
    EXPECT_THAT(engine::AtlasImages::decodedLate(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Scenes, FirstFrameImages, testing::Values("intro", "title", "game"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
