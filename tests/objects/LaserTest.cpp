#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Audio.hpp"
#include "objects/Laser.hpp"
#include "objects/MirroredStart.hpp"
#include "objects/RotatingLaser.hpp"
#include "objects/WallLaser.hpp"
#include "player/DeathGame.hpp"

namespace quorvex::test {
namespace {

// The design's figures.
constexpr float CELL = 0.25f;                 // units
constexpr float UNITS_TO_SCALE = 4;           // the beam sprite is a quarter unit long
constexpr float UNBROKEN = 15;                // scale of a beam that meets nothing in 20 cells
constexpr float RIGHT_WALL_FACE = 13 * CELL;  // the box's right wall, room units

// Active-layer letters: emitters turned by stars ("*" -90, "**" 180, "***" 90).
const std::map<char, std::string> EMITTERS = {
    {'>', "wall_laser"},        {'<', "wall_laser**"},    {'^', "wall_laser***"},
    {'v', "wall_laser*"},       {'R', "rotating_laser*"}, {'L', "rotating_laser***"},
    {'Q', "rotating_laser_90"}, {'F', "rotating_laser"},
};

// The closed box with the character on the floor at column 2, an emitter at
// (column, row) and walls (column, row) added to its tile layer.
Layout laserRoom(int column, int row, char emitter, const std::vector<engine::Vec2>& walls = {}) {
    Layout l = boxRoomWithHeroAt(2, 23);
    l.active[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = emitter;
    l.objects = EMITTERS;
    for (const engine::Vec2 w : walls)
        l.tiles[static_cast<std::size_t>(w.y)][static_cast<std::size_t>(w.x)] = '#';
    return l;
}

class Lasers : public DeathGame {
protected:
    template <class T>
    T& first() {
        for (engine::GameObject* child : controller().currentRoom->children()) {
            if (T* t = child->get<T>()) return *t;
        }
        ADD_FAILURE() << "no such emitter";
        throw std::logic_error("no emitter");
    }
    // The beam of the room's emitter.
    Laser& beam() {
        for (engine::GameObject* child : controller().currentRoom->children()) {
            if (Laser* l = child->getInChildren<Laser>()) return *l;
        }
        throw std::logic_error("no beam");
    }
    float length(const Laser& l) { return l.gameObject().localScale().x / UNITS_TO_SCALE; }
};

// A fixed beam up through the open top of the box, or down onto its floor
// (its top at y = -6) from a row more or less than 20 cells above it.
struct ReachCase {
    const char* name;
    char emitter;
    int row;
    bool reachesFloor;
};

class Reach : public Lasers, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(Reach, ABeamThatMeetsNothingInTwentyCellsIsDrawnAtScale15) {
    constexpr float FLOOR_TOP = -6;
    const ReachCase& c = GetParam();
    start(laserRoom(6, c.row, c.emitter));
    Laser& l = beam();
    frames(3);
    const float drawn = l.gameObject().localScale().x;
    if (c.reachesFloor) {
        EXPECT_NEAR(drawn, UNITS_TO_SCALE * (l.gameObject().position().y - FLOOR_TOP), 1e-3f);
    } else {
        EXPECT_FLOAT_EQ(drawn, UNBROKEN);
        ASSERT_TRUE(l.spark);
        EXPECT_EQ(l.spark->localPosition(), (engine::Vec3{0, 0, 0}))
            << "the spark stays where it was";
    }
}

INSTANTIATE_TEST_SUITE_P(Beams, Reach,
                         ::testing::Values(ReachCase{"UpOutOfTheRoom", '^', 3, false},
                                           ReachCase{"DownFromTwentyOneCells", 'v', 2, false},
                                           ReachCase{"DownFromEighteenCells", 'v', 5, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A fixed beam and a rotating one both stop at the wall across the room,
// their sparks on the point they hit.
struct WallCase {
    const char* name;
    char emitter;
};

class BeamsAtWalls : public Lasers, public ::testing::WithParamInterface<WallCase> {};

TEST_P(BeamsAtWalls, EndExactlyAtTheFirstWallWithTheSparkThere) {
    start(laserRoom(3, 10, GetParam().emitter));
    Laser& l = beam();
    frames(2);  // a rotating beam joins in its first step and measures in its second
    const engine::Vec3 origin = l.gameObject().position();
    EXPECT_NEAR(length(l), RIGHT_WALL_FACE - origin.x, 1e-3f);
    ASSERT_TRUE(l.spark);
    EXPECT_NEAR(l.spark->position().x, RIGHT_WALL_FACE, 1e-3f);
    EXPECT_NEAR(l.spark->position().y, origin.y, 0.01f);
    EXPECT_LT(l.spark->position().z, origin.z) << "drawn in front of the beam";
    EXPECT_FALSE(hero().isDead());
}

INSTANTIATE_TEST_SUITE_P(Emitters, BeamsAtWalls,
                         ::testing::Values(WallCase{"Wall", '>'}, WallCase{"Rotating", 'R'}),
                         [](const auto& info) { return std::string(info.param.name); });

// An emitter on the character's row at column 11 pointing back at it.
struct KillCase {
    const char* name;
    char emitter;
    bool shielded;  // a wall stands in column 6 between them
    const char* cause;
};

class BeamKills : public Lasers, public ::testing::WithParamInterface<KillCase> {};

TEST_P(BeamKills, KillTheCharacterTheyMeetFirst) {
    const KillCase& c = GetParam();
    const std::vector<engine::Vec2> wall = {{6, 20}, {6, 21}, {6, 22}, {6, 23}};
    start(laserRoom(11, 23, c.emitter, c.shielded ? wall : std::vector<engine::Vec2>{}));
    Laser& l = beam();
    frames(60);
    EXPECT_EQ(hero().isDead(), !c.shielded);
    EXPECT_EQ(hero().deathCause, c.cause);
    if (c.shielded) {
        EXPECT_NEAR(length(l), l.gameObject().position().x - 7 * CELL, 1e-3f) << "ends at the wall";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BeamKills,
                         ::testing::Values(KillCase{"WallLaser", '<', false, "wall_laser"},
                                           KillCase{"RotatingLaser", 'L', false, "rotating_laser"},
                                           KillCase{"WallLaserBehindAWall", '<', true, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// A beam with a direction point aims at it whatever way its emitter faces;
// a point on the beam's own origin gives no direction and meets nothing.
TEST_F(Lasers, ABeamWithADirectionPointAimsAtIt) {
    constexpr float LEFT_WALL_FACE = 1 * CELL;
    start(laserRoom(6, 10, '>'));
    Laser& l = beam();
    engine::GameObject& point =
        engine::World::instance().create("aim", controller().currentRoom.get());
    l.directionPoint = &point;
    frames(1);  // the emitter settles on its cell
    const engine::Vec3 origin = l.gameObject().position();
    point.setPosition({LEFT_WALL_FACE + CELL, origin.y, 0});
    frames(1);
    EXPECT_NEAR(length(l), origin.x - LEFT_WALL_FACE, 1e-3f);
    point.setPosition(origin);
    frames(1);
    EXPECT_FLOAT_EQ(l.gameObject().localScale().x, UNBROKEN);
}

// A scene starts as if its room had just been entered: step 10 of that room
// change comes in its 9th step.
TEST_F(Lasers, ABeamSoundsAtStep10OfTheRoomChange) {
    constexpr const char* LASER_CLIP = "sfx/laser2";
    start(laserRoom(3, 10, '>'));
    frames(8);
    engine::Audio::clearStartedClips();
    frames(1);
    ASSERT_EQ(controller().changingRoomTimer, 10);
    const auto& clips = engine::Audio::startedClips();
    EXPECT_EQ(std::count(clips.begin(), clips.end(), LASER_CLIP), 1);
    engine::Audio::clearStartedClips();
    frames(1);
    EXPECT_EQ(std::count(clips.begin(), clips.end(), LASER_CLIP), 0) << "only in that step";
}

TEST_F(Lasers, ARotatingLaserFromRotationMinus90StartsAt270AndPointsAt360) {
    start(laserRoom(3, 10, 'R'));
    RotatingLaser& emitter = first<RotatingLaser>();
    EXPECT_FLOAT_EQ(emitter.rotation, 270);
    EXPECT_FALSE(emitter.laser->activeSelf()) << "the beam waits for the first step";
    frames(1);
    EXPECT_TRUE(emitter.laser->activeSelf());
    EXPECT_FLOAT_EQ(emitter.laser->localRotation(), 360);
    EXPECT_FLOAT_EQ(beam().rotation, 360);
    EXPECT_FLOAT_EQ(emitter.rotation, 269.5f)
        << "clockwise, half a degree, from the first room's first step";
}

TEST_F(Lasers, ThePivotShowsOneFrameEvery8DegreesWithinItsQuarter) {
    start(laserRoom(3, 10, 'F'));
    RotatingLaser& emitter = first<RotatingLaser>();
    struct Pose {
        float rotation;
        int frame;
        float pinAngle;
    };
    for (const Pose p :
         {Pose{0, 0, 0}, Pose{8, 1, 0}, Pose{88, 11, 0}, Pose{89, 11, 0}, Pose{90, 0, 90},
          Pose{179, 11, 90}, Pose{180, 0, 180}, Pose{359, 11, 270}}) {
        SCOPED_TRACE(p.rotation);
        emitter.rotation = p.rotation;
        frames(1);
        EXPECT_EQ(emitter.sr->sprite(), emitter.sprites[static_cast<std::size_t>(p.frame)]);
        EXPECT_FLOAT_EQ(emitter.pin->localRotation(), p.pinAngle);
    }
}

// A quarter-turn sweep from rotation 0: clockwise to 270 in an unmirrored
// room, anticlockwise to 90 in a mirrored one; each end is landed on exactly.
struct SweepCase {
    const char* name;
    bool mirrored;
    float limit;
};

class Sweeps : public Lasers, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(Sweeps, LandExactlyOnTheirEndsEvery180Steps) {
    const SweepCase& c = GetParam();
    if (c.mirrored) chooseMirroredStart();
    start(laserRoom(6, 10, 'Q'));
    RotatingLaser& emitter = first<RotatingLaser>();
    EXPECT_EQ(emitter.clockwise, !c.mirrored);
    frames(179);
    EXPECT_NE(emitter.rotation, c.limit);
    frames(1);
    EXPECT_EQ(emitter.rotation, c.limit);
    EXPECT_EQ(emitter.clockwise, c.mirrored) << "and back";
    frames(180);
    EXPECT_EQ(emitter.rotation, 0);
    EXPECT_EQ(emitter.clockwise, !c.mirrored);
}

INSTANTIATE_TEST_SUITE_P(Rooms, Sweeps,
                         ::testing::Values(SweepCase{"Plain", false, 270},
                                           SweepCase{"Mirrored", true, 90}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Lasers, AFullTurnTakes720StepsAndHolds15StepsInALaterRoom) {
    start(laserRoom(6, 10, 'L'));  // from 90
    hero().invincible = true;      // the beam sweeps the floor too
    RotatingLaser& emitter = first<RotatingLaser>();
    frames(720);
    EXPECT_EQ(emitter.rotation, 90);
    controller().nRoomsSinceRestarted = 1;
    emitter.activeTimer = 0;  // as on entering the room
    frames(15);
    EXPECT_EQ(emitter.rotation, 90);
    frames(1);
    EXPECT_EQ(emitter.rotation, 89.5f);
}

}  // namespace
}  // namespace quorvex::test
