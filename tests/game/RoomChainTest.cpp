// The game scene end to end: the start room, its neighbours, the move into
// the next room and the camera that follows.
#include <algorithm>
#include <cmath>

#include "GameFixture.hpp"
#include "engine/Audio.hpp"
#include "engine/Time.hpp"
#include "objects/Door.hpp"
#include "rooms/RoomCatalogue.hpp"
#include "rooms/RoomData.hpp"
#include "services/SoundManager.hpp"

namespace quorvex::test {
namespace {

using engine::GameObject;

// Lowest row reached by the wall and backdrop pieces of a room (every row has
// some; they are never turned), -1 when none is built yet.
int lastBackdropRow(const GameObject& room) {
    int row = -1;
    for (const GameObject* child : room.children()) {
        if (child->name() != "background_tile" && child->name() != "tile_small") continue;
        const float y = child->localPosition().y;
        row = std::max(row, static_cast<int>(std::lround(-y / 0.25f)));  // a cell is 0.25 units
    }
    return row;
}

const RoomCreation* pendingBuildOf(const GameObject& room) {
    for (const RoomCreation& rc : GameController::instance->builder.roomCreations) {
        if (rc.room.get() == &room) return &rc;
    }
    return nullptr;
}

TEST_F(GameFixture, TheStartRoomIsBuiltAtOnceAndItsNeighbourRowByRow) {
    GameController& c = controller();
    ASSERT_TRUE(c.currentRoom);
    EXPECT_EQ(c.currentRoom->get<Room>()->roomData->roomName, RoomCatalogue::START_ROOM_NAME);
    // Complete before the first frame, with its coins thinned out.
    EXPECT_TRUE(c.builder.roomCreations.empty());
    EXPECT_EQ(lastBackdropRow(*c.currentRoom), 31) << "all 32 rows";
    EXPECT_EQ(c.camera->position(), (engine::Vec3{1.75f, -4, -10}));

    // The scene runs its room's entry sequence: neighbours at its step 45,
    // that is in the 44th fixed step (one per frame at normal speed).
    frames(43);
    EXPECT_TRUE(c.newRooms.empty());
    frames(1);
    ASSERT_EQ(c.newRooms.size(), 1u);  // the start room has one exit, right-bottom
    ASSERT_TRUE(c.newRooms.count(GameController::RIGHT));
    GameObject& next = *c.newRooms[GameController::RIGHT];
    EXPECT_EQ(next.position(), (engine::Vec3{3.5f, 0, 0}));
    EXPECT_FALSE(next.get<Room>()->flipped);  // right of a right-bottom exit: as authored
    // The launch frame's pass built row 0; then one row every second pass.
    EXPECT_EQ(lastBackdropRow(next), 0);
    frames(2);
    EXPECT_EQ(lastBackdropRow(next), 1);
    frames(60);  // 63 passes
    EXPECT_EQ(lastBackdropRow(next), 31);
    EXPECT_NE(pendingBuildOf(next), nullptr);
    frames(1);  // the 64th pass finishes it
    EXPECT_EQ(pendingBuildOf(next), nullptr);
}

TEST_F(GameFixture, MovingRightRunsTheRoomChangeSequence) {
    untilNeighboursLaunched();
    frames(64);  // the neighbour is complete
    GameController& c = controller();
    GameObject* start = c.currentRoom.get();
    GameObject* next = c.newRooms[GameController::RIGHT].get();
    ASSERT_NE(next, nullptr);
    // The entrance's real door: shut (solid) from the close on.
    std::vector<Door*> doors;
    for (auto& door : next->get<Room>()->doorTiles) doors.push_back(door->get<Door>());
    ASSERT_FALSE(doors.empty());  // the side entrance has its door
    FakeCharacter& ch = addCharacter({3.5f, -3, 0});
    // The music must be seen to start again at step 40.
    SoundManager::instance->musicAudioSource.stop();
    SoundManager::instance->musicIsPlaying = false;
    engine::Audio::clearStartedClips();
    const int coinsBefore = run().totalCoinsInRun;

    c.moveToNewRoom(GameController::RIGHT);
    EXPECT_EQ(c.currentRoom.get(), next);
    EXPECT_EQ(c.previousRoom.get(), start);
    EXPECT_EQ(ch.lastDirection, 1);
    EXPECT_EQ(ch.disableSwipeTimer, 15);
    EXPECT_EQ(c.cameraTarget, (engine::Vec3{5.25f, -4, -10}));
    EXPECT_EQ(run().currentRoomData, next->get<Room>()->roomData);
    ch.gameObject().setPosition({5.25f, -3, 0});  // standing in the new room

    const int nextCoins = next->get<Room>()->totalActiveCoins;
    EXPECT_GE(nextCoins, 1);  // every room with coins shows at least one
    bool musicSeen = false;
    for (int step = 2; step <= 45; ++step) {
        frames(1);
        SCOPED_TRACE("sequence step " + std::to_string(step));
        EXPECT_EQ(run().totalCoinsInRun, coinsBefore + (step >= 2 ? nextCoins : 0));
        for (const Door* d : doors) EXPECT_EQ(d->collider->enabled(), step >= 18);
        const auto& started = engine::Audio::startedClips();
        const bool music = std::find(started.begin(), started.end(),
                                     std::string(SoundManager::MUSIC_PATH)) != started.end();
        EXPECT_EQ(music, step >= 40);
        musicSeen = musicSeen || music;
        // The camera slides a quarter of the way per step and lands in the 17th.
        EXPECT_EQ(c.cameraOnTarget, step - 1 >= 17);
        if (step < 45) {
            EXPECT_EQ(c.changingRoomTimer, step);
            EXPECT_TRUE(start->activeSelf());
        }
    }
    EXPECT_TRUE(musicSeen);
    // On target, but for the shake of the door that hit the floor at step 23.
    const engine::Vec3 camera = c.camera->position();
    EXPECT_NEAR(camera.x, c.cameraTarget.x, 0.2f / 64);  // pixels, 64 to the unit
    EXPECT_NEAR(camera.y, c.cameraTarget.y, 1.7f / 64);
    EXPECT_EQ(camera.z, c.cameraTarget.z);
    // Step 45: the room left behind goes dark and the new room's neighbours come.
    EXPECT_EQ(c.changingRoomTimer, 0);
    EXPECT_FALSE(start->activeSelf());
    EXPECT_TRUE(next->activeSelf());
    ASSERT_FALSE(c.newRooms.empty());
    for (auto& [dir, room] : c.newRooms) {
        EXPECT_NE(room.get(), next);
        EXPECT_NE(pendingBuildOf(*room), nullptr);
    }
}

TEST_F(GameFixture, AMirroredRoomBuildsItsRightBottomNeighbourOnTheLeft) {
    RoomData& layout = run().catalogue.sideBottomRooms.at(0);
    ASSERT_EQ(layout.exits, (std::vector<PossibleExits>{PossibleExits::RB}));
    run().currentRoomData = &layout;
    run().currentRoomIsFlipped = true;
    reloadScene();
    GameController& c = controller();
    frames(135);  // the countdown of a continue
    ASSERT_FALSE(c.isPaused());
    untilNeighboursLaunched();
    ASSERT_EQ(c.newRooms.size(), 1u);
    ASSERT_TRUE(c.newRooms.count(GameController::LEFT));
    const GameObject& left = *c.newRooms[GameController::LEFT];
    EXPECT_EQ(left.position(), (engine::Vec3{-3.5f, 0, 0}));
    const Room& r = *left.get<Room>();
    EXPECT_TRUE(r.flipped);
    const auto& pool = run().catalogue.sideBottomRooms;
    EXPECT_TRUE(
        std::any_of(pool.begin(), pool.end(), [&](const RoomData& d) { return &d == r.roomData; }));
}

TEST_F(GameFixture, AMoveIsIgnoredWhileTheSequenceRuns) {
    GameController& c = controller();
    ASSERT_NE(c.changingRoomTimer, 0);  // the scene's own entry sequence
    const engine::Vec3 target = c.cameraTarget;
    c.moveToNewRoom(GameController::RIGHT);
    EXPECT_EQ(c.cameraTarget, target);
    EXPECT_EQ(c.nRoomsSinceRestarted, 0);
}

// Leaving by each edge, judged against the camera's place, in a fixed step.
struct Edge {
    const char* name;
    engine::Vec3 at;  // relative to the room's centre
    engine::Vec3 targetMove;
    bool moves;
};

class LeavingTheRoom : public GameFixture, public ::testing::WithParamInterface<Edge> {};

TEST_P(LeavingTheRoom, ByItsEdge) {
    untilNeighboursLaunched();
    frames(1);
    GameController& c = controller();
    ASSERT_EQ(c.changingRoomTimer, 0);
    const engine::Vec3 centre = c.cameraTarget;
    const Edge& e = GetParam();
    FakeCharacter& ch = addCharacter({centre.x + e.at.x, centre.y + e.at.y, 0});
    frames(1);
    EXPECT_EQ(c.cameraTarget, centre + e.targetMove);
    EXPECT_EQ(run().score, e.moves ? 1 : 0);
    EXPECT_EQ(c.nRoomsSinceRestarted, e.moves ? 1 : 0);
    if (e.moves) {
        EXPECT_EQ(ch.enterRoomPos, ch.gameObject().position());
    }
    if (!e.moves) {
        // Above the view: held at the top edge and stopped.
        EXPECT_EQ(ch.ceilingBlocks, 1);
        EXPECT_FLOAT_EQ(ch.gameObject().position().y, centre.y + 4) << "half a room up";
    }
}

INSTANTIATE_TEST_SUITE_P(Edges, LeavingTheRoom,
                         ::testing::Values(Edge{"right", {1.8f, 0, 0}, {3.5f, 0, 0}, true},
                                           Edge{"left", {-1.8f, 0, 0}, {-3.5f, 0, 0}, true},
                                           Edge{"bottom", {0, -4.1f, 0}, {0, -8, 0}, true},
                                           Edge{"top", {0, 4.2f, 0}, {0, 0, 0}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameFixture, AShakeOfEightPixelsDiesOutAfter63Steps) {
    untilNeighboursLaunched();
    addCharacter(controller().cameraTarget);
    GameController& c = controller();
    c.screenShake(8);
    EXPECT_FLOAT_EQ(c.screenShakeXValue, 0.125f);
    EXPECT_FLOAT_EQ(c.screenShakeYValue, 0.125f);
    frames(62);
    EXPECT_GT(c.screenShakeXValue, 0);
    frames(1);
    EXPECT_EQ(c.screenShakeXValue, 0);
    EXPECT_NEAR(c.camera->position().x, c.cameraTarget.x, 0.002f);
    EXPECT_NEAR(c.camera->position().y, c.cameraTarget.y, 0.002f);
}

TEST_F(GameFixture, EveryClipOfTheRunIsLoaded) {
    for (const Persistent::ClipPath& entry : Persistent::clipPaths) {
        const auto& clip = run().*entry.field;
        ASSERT_NE(clip, nullptr) << entry.path;
        EXPECT_EQ(clip->path(), entry.path);
    }
}

// A layout the game cannot play (here: one without exits, as an unread file
// is) would be a room to fall through; it never enters a pool.
TEST_F(GameFixture, LayoutsThatCannotBePlayedStayOutOfThePools) {
    RoomData& broken = run().catalogue.sideTopRooms.at(0);
    broken.exits.clear();
    reloadScene();
    const auto& pool = controller().sideTopRoomsOrdered;
    EXPECT_EQ(pool.size(), 2u * 32u);
    for (const auto& entry : pool) EXPECT_NE(entry.roomData, &broken);
}

}  // namespace
}  // namespace quorvex::test
