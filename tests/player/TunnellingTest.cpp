/*
 * Drives the character at a one-cell wall at the run's top time scale and checks after each frame
 * that it is still on the side it started from. One case throws it up into a ceiling with a
 * spring, the other drops it onto a floor.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Time.hpp"
#include "player/RunnerGame.hpp"

namespace quorvex::test {
namespace {

constexpr float CELL = 0.25f;
constexpr float FASTEST_RUN = 1.5f;  // the run's top time scale

struct ThinWallCase {
    const char* name;
    int characterRow;
    int wallRow;    // a one-cell wall across the room
    bool thrownUp;  // by a spring under the character, else falling onto the wall
};

class ThinWall : public RunnerGame, public ::testing::WithParamInterface<ThinWallCase> {};

TEST_P(ThinWall, HoldsTheCharacterAtItsHighestSpeed) {
    const ThinWallCase& c = GetParam();
    Layout l = boxRoom();
    l.tiles[c.wallRow] = "##############";
    if (c.thrownUp) l.tiles[23] = "#.....S......#";
    l.active[c.characterRow] = "......@.......";
    start(l);
    engine::Time::setTimeScale(FASTEST_RUN);
    float fastest = 0;
    for (int i = 0; i < 240; ++i) {
        frames(1);
        const float y = position().y;
        fastest = std::max(fastest, std::abs(velocity().y));
        // Row r spans y from -r * CELL down to -(r + 1) * CELL: the ceiling in row 20 has its
        // underside at -5.25, the floor in row 16 its top at -4.
        if (c.thrownUp) {
            ASSERT_LT(y, -(c.wallRow + 1) * CELL) << "frame " << i;
        } else {
            ASSERT_GT(y, -c.wallRow * CELL) << "frame " << i;
        }
    }
    // A slow character would prove nothing about the wall, so the peak speed is checked too.
    EXPECT_GT(fastest, c.thrownUp ? 5.0f : 3.4f);  // 3.4: the fall-speed limit
}

INSTANTIATE_TEST_SUITE_P(Walls, ThinWall,
                         ::testing::Values(ThinWallCase{"SpringIntoACeiling", 22, 20, true},
                                           ThinWallCase{"FallOntoAFloor", 0, 16, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvex::test
