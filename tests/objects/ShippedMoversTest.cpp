#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.hpp"
#include "engine/App.hpp"
#include "game/GameController.hpp"
#include "game/RunStart.hpp"
#include "objects/EntityOnPath.hpp"
#include "objects/MovingTile.hpp"
#include "objects/SquashBlock.hpp"
#include "objects/SquashBlockLaser.hpp"
#include "objects/WallLaser.hpp"
#include "rooms/RoomCatalogue.hpp"
#include "scenes/GameScenes.hpp"
#include "services/Achievements.hpp"

namespace quorvex::test {
namespace {

// The cell names of platforms, crushers, crushing lasers and wall lasers.
constexpr std::string_view KINDS[] = {"moving_tile", "squash_block", "squash_laser", "wall_laser"};

std::string levelText(std::string_view layout) {
    std::ifstream in(std::filesystem::path(QUORVEX_ASSET_DIR) / "levels" /
                     ("room_" + std::string(layout) + ".xml"));
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> layoutsWithMovers() {
    std::vector<std::string> out;
    for (std::string_view name : RoomCatalogue::allNames()) {
        const std::string text = levelText(name);
        for (std::string_view kind : KINDS) {
            if (text.find(kind) != std::string::npos) {
                out.emplace_back(name);
                break;
            }
        }
    }
    return out;
}

bool isMover(const engine::GameObject& o) {
    return o.get<MovingTile>() || o.get<SquashBlock>() || o.get<SquashBlockLaser>() ||
           o.get<WallLaser>();
}

// Every shipped layout that holds these kinds, begun there as `--room` does
// with the character kept at its entrance (a turn each frame: it treads on
// the spot), runs 600 frames; whatever has a path travels it.
class ShippedMovers : public ::testing::TestWithParam<std::string> {
protected:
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
    // The room's movers with a path that goes somewhere (a laser's may name
    // its own cell twice), by build order.
    std::map<int, engine::Vec3> travellers() {
        std::map<int, engine::Vec3> at;
        int index = 0;
        for (engine::GameObject* o : GameController::instance->currentRoom->children()) {
            ++index;
            const auto* follower = o->get<EntityOnPath>();
            if (!isMover(*o) || !follower) continue;
            const auto& path = follower->pathPoints;
            if (std::adjacent_find(path.begin(), path.end(), std::not_equal_to<>()) != path.end())
                at[index] = o->position();
        }
        return at;
    }

    static constexpr int FRAMES = 600;
    const testing_support::TempDir temp{"quorvex-movers"};
    std::unique_ptr<engine::App> app;
    int framesRun = 0;
};

TEST_P(ShippedMovers, TravelBetweenFrames60And300AndRun600Frames) {
    startIn(GetParam());
    const engine::GameObject* room = GameController::instance->currentRoom.get();
    bool any = false;
    for (const engine::GameObject* o : room->children()) any = any || isMover(*o);
    EXPECT_TRUE(any) << "the layout's movers are built";
    runTo(60);
    const std::map<int, engine::Vec3> early = travellers();
    // A shuttle may be back on the same spot at frame 300: every frame counts.
    std::map<int, bool> moved;
    while (framesRun < 300) {
        runTo(framesRun + 1);
        ASSERT_EQ(GameController::instance->currentRoom.get(), room) << "still in the room";
        for (const auto& [index, p] : travellers())
            moved[index] = moved[index] || p != early.at(index);
    }
    for (const auto& [index, p] : early)
        EXPECT_TRUE(moved[index]) << "object " << index << " stood still";
    runTo(FRAMES);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ShippedMovers, ::testing::ValuesIn(layoutsWithMovers()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace quorvex::test
