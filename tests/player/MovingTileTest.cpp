#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Templates.hpp"
#include "player/RunnerGame.hpp"
#include "player/TouchTargets.hpp"

namespace quorvex::test {
namespace {

// A moving tile's travel, as the path followers will drive it: the tile
// moves by code at a constant velocity (units per second).
class TravellingTile : public engine::Component, public RideableTile {
public:
    DIRECTION way = LEFT;
    engine::Vec2 velocity;  // set once the character stands on it
    DIRECTION direction() const override { return way; }
    void fixedUpdate() override {
        engine::Vec3 p = gameObject().position();
        p.x += velocity.x / 60;
        p.y += velocity.y / 60;
        gameObject().setPosition(p);
    }
};

struct RideCase {
    const char* name;
    RideableTile::DIRECTION way;
    engine::Vec2 velocity;
    float leftSpeed, rightSpeed;  // while on top
};

class Riding : public RunnerGame, public ::testing::WithParamInterface<RideCase> {};

TEST_P(Riding, TheTopOfAMovingTileChangesTheRunUntilTwoStepsAfterLeavingIt) {
    const RideCase& c = GetParam();
    start(boxRoom({"......@......."}));
    frames(1);
    // Five tiles side by side under the falling character, eight cells up,
    // travelling together; put where the builder puts a tile (half a cell up
    // and left of its centre), each settles on its cell.
    std::vector<TravellingTile*> tiles;
    for (int i = -2; i <= 2; ++i) {
        engine::GameObject* t = engine::Templates::instantiate(
            "moving_tile", {position().x + i * 0.25f - 0.125f, -16 * 0.25f, -1},
            controller().currentRoom.get());
        ASSERT_NE(t, nullptr);
        tiles.push_back(&t->add<TravellingTile>());
        tiles.back()->way = c.way;
    }
    const engine::GameObject* tile = &tiles[2]->gameObject();
    landFirst();
    for (TravellingTile* t : tiles) t->velocity = c.velocity;
    frames(3);
    ASSERT_TRUE(hero().grounded);
    const float above = position().y - tile->position().y;
    EXPECT_NEAR(above, 0.26f, 0.01f) << "stands on the tile";
    EXPECT_FLOAT_EQ(hero().maxSpeedL, c.leftSpeed);
    EXPECT_FLOAT_EQ(hero().maxSpeedR, c.rightSpeed);
    if (c.way != RideableTile::UP) {
        EXPECT_FLOAT_EQ(velocity().x, c.rightSpeed) << "running right on it";
    } else {
        // Carried up: it keeps its place on the rising tile.
        for (int i = 0; i < 25; ++i) {
            frames(1);
            EXPECT_NEAR(position().y - tile->position().y, 0.26f, 0.02f) << "step " << i;
        }
    }
    // Off the tile and back on the floor: plain speeds two steps after the
    // last contact.
    framesUntil([&] { return !hero().grounded; });
    frames(2);
    EXPECT_FLOAT_EQ(hero().maxSpeedL, 1.1f);
    EXPECT_FLOAT_EQ(hero().maxSpeedR, 1.1f);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Riding,
    ::testing::Values(RideCase{"Left", RideableTile::LEFT, {-0.3f, 0}, 1.6f, 0.6f},
                      RideCase{"Right", RideableTile::RIGHT, {0.3f, 0}, 0.6f, 1.6f},
                      RideCase{"Up", RideableTile::UP, {0, 0.5f}, 1.1f, 1.1f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvex::test
