/*
 * Plays the shipped layouts whose text names a cannon or laser kind, one test case per layout and
 * hard version. The base class starts the game headless and steps it. Meanwhile the test samples
 * the bullet count from the game report, and at the end it looks at the beams still in the room.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/GameReport.hpp"
#include "objects/CannonTile.hpp"
#include "objects/Laser.hpp"
#include "objects/ShippedRoomGame.hpp"

namespace quorvex::test {
namespace {

constexpr std::string_view KINDS[] = {"tile_cannon", "wall_laser", "rotating_laser"};

class ShippedShooters : public ShippedRoomGame {
protected:
    static int reportedBullets() {
        std::map<std::string, std::string> fields;
        addGameReportFields(fields);
        return std::stoi(fields["bullets"]);
    }
    static std::vector<const Laser*> beams() {
        std::vector<const Laser*> out;
        for (const engine::GameObject* o : GameController::instance->currentRoom->children()) {
            if (const Laser* beam = o->getInChildren<Laser>()) out.push_back(beam);
        }
        return out;
    }
};

// Every shipped layout with cannons or lasers runs 600 frames: its cannons
// put bullets in the air and its beams have measured themselves.
TEST_P(ShippedShooters, Run600FramesFiringAndMeasuringBeams) {
    startIn(GetParam());
    // Some layouts have cannons in their hard version only.
    const auto& built = GameController::instance->currentRoom->children();
    const bool cannons = std::any_of(built.begin(), built.end(), [](const engine::GameObject* o) {
        return o->get<CannonTile>() != nullptr;
    });
    // Bullets can vanish again before the last frame, so the count is read after each frame and
    // the peak kept: counts of 0, 2, 0 leave 2.
    int mostBullets = 0;
    while (framesRun < FRAMES) {
        runTo(framesRun + 1);
        mostBullets = std::max(mostBullets, reportedBullets());
    }
    if (cannons) {
        EXPECT_GT(mostBullets, 0);
    }
    // Beams are collected only after the run, so no pointer is held across frames in which objects
    // may be destroyed.
    for (const Laser* beam : beams())
        EXPECT_GT(beam->gameObject().localScale().x, 0) << "every beam has a length";
}

INSTANTIATE_TEST_SUITE_P(Layouts, ShippedShooters, ::testing::ValuesIn(layoutsWith(KINDS)),
                         layoutCaseName);

}  // namespace
}  // namespace quorvex::test
