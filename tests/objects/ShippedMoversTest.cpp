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
#include "objects/EnemyOnPath.hpp"
#include "objects/EntityOnPath.hpp"
#include "objects/HopperEnemy.hpp"
#include "objects/MovingTile.hpp"
#include "objects/SquashBlock.hpp"
#include "objects/SquashBlockLaser.hpp"
#include "objects/WallLaser.hpp"
#include "objects/Wielder.hpp"
#include "rooms/Room.hpp"
#include "rooms/RoomCatalogue.hpp"
#include "rooms/RoomData.hpp"
#include "scenes/GameScenes.hpp"
#include "services/Achievements.hpp"

namespace quorvex::test {
namespace {

// The cell names of platforms, crushers, crushing lasers and wall lasers,
// walkers (three variants), hoppers and the backdrop's wielder.
constexpr std::string_view KINDS[] = {"moving_tile", "squash_block", "squash_laser", "wall_laser",
                                      "enemy",       "hopper",       "wielder"};

std::string levelText(std::string_view layout) {
    std::ifstream in(std::filesystem::path(QUORVEX_ASSET_DIR) / "levels" /
                     ("room_" + std::string(layout) + ".xml"));
    return {std::istreambuf_iterator<char>(in), {}};
}

// Layouts with hard-only objects run as their hard version too
// ("NAME:hard", as `--room` takes it).
std::vector<std::string> layoutsWithMovers() {
    std::vector<std::string> out;
    for (std::string_view name : RoomCatalogue::allNames()) {
        const std::string text = levelText(name);
        const bool movers = std::any_of(std::begin(KINDS), std::end(KINDS), [&](auto kind) {
            return text.find(kind) != std::string::npos;
        });
        if (!movers) continue;
        out.emplace_back(name);
        if (text.find("flag_hard") != std::string::npos) out.push_back(std::string(name) + ":hard");
    }
    return out;
}

// The cells of this version of the room that hold these kinds: in the
// active layer, and the wielders of the backdrop.
std::ptrdiff_t moverCells(const Room& room) {
    std::ptrdiff_t n = 0;
    for (const TileGrid* grid : {&room.roomData->aGrid, &room.roomData->bGrid}) {
        for (std::int32_t row = 0; row < grid->height(); ++row) {
            for (std::int32_t column = 0; column < grid->width(); ++column) {
                const Tile* t = grid->at(column, row);
                if (!t || (t->hard && !room.hard)) continue;
                n += std::any_of(std::begin(KINDS), std::end(KINDS),
                                 [&](auto kind) { return t->tileName.starts_with(kind); });
            }
        }
    }
    return n;
}

bool isMover(const engine::GameObject& o) {
    return o.get<MovingTile>() || o.get<SquashBlock>() || o.get<SquashBlockLaser>() ||
           o.get<WallLaser>() || o.get<EnemyOnPath>() || o.get<HopperEnemy>() || o.get<Wielder>();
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
    // its own cell twice) and its wielders, which walk without one, by build
    // order.
    std::map<int, engine::Vec3> travellers() {
        std::map<int, engine::Vec3> at;
        int index = 0;
        for (engine::GameObject* o : GameController::instance->currentRoom->children()) {
            ++index;
            if (!isMover(*o)) continue;
            const auto* follower = o->get<EntityOnPath>();
            const bool travels =
                !follower ||
                std::adjacent_find(follower->pathPoints.begin(), follower->pathPoints.end(),
                                   std::not_equal_to<>()) != follower->pathPoints.end();
            if (travels) at[index] = o->position();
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
    const auto built = std::count_if(room->children().begin(), room->children().end(),
                                     [](const engine::GameObject* o) { return isMover(*o); });
    EXPECT_EQ(built, moverCells(*room->get<Room>())) << "each mover cell of this version is built";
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
                         [](const auto& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), ':', '_');
                             return name;
                         });

}  // namespace
}  // namespace quorvex::test
