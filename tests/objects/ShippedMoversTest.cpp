#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/GameController.hpp"
#include "objects/EnemyOnPath.hpp"
#include "objects/EntityOnPath.hpp"
#include "objects/HopperEnemy.hpp"
#include "objects/MovingTile.hpp"
#include "objects/ShippedRoomGame.hpp"
#include "objects/SquashBlock.hpp"
#include "objects/SquashBlockLaser.hpp"
#include "objects/WallLaser.hpp"
#include "objects/Wielder.hpp"
#include "rooms/Room.hpp"
#include "rooms/RoomData.hpp"

namespace quorvex::test {
namespace {

// The cell names of platforms, crushers, crushing lasers and wall lasers,
// walkers (three variants), hoppers and the backdrop's wielder.
constexpr std::string_view KINDS[] = {"moving_tile", "squash_block", "squash_laser", "wall_laser",
                                      "enemy",       "hopper",       "wielder"};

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

// Every shipped layout that holds these kinds runs 600 frames; whatever has
// a path travels it.
class ShippedMovers : public ShippedRoomGame {
protected:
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

INSTANTIATE_TEST_SUITE_P(Layouts, ShippedMovers, ::testing::ValuesIn(layoutsWith(KINDS)),
                         layoutCaseName);

}  // namespace
}  // namespace quorvex::test
