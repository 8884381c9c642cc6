// The command line's start of the first run: a layout of the catalogue, its
// hard version or mirrored, and a score that the rooms follow.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GameFixture.hpp"
#include "engine/Time.hpp"
#include "game/RunStart.hpp"
#include "rooms/RoomCatalogue.hpp"
#include "ui/TextComponent.hpp"

namespace quorvex::test {
namespace {

// Order of the version words does not matter: the last case puts mirror before hard and still sets
// both flags, while the room name comes back without them.
TEST(RunStartNames, ALayoutWithItsVersionWords) {
    struct Case {
        const char* text;
        bool hard, mirrored;
    };
    for (const Case& k :
         {Case{"LB_rb_15_dressed", false, false}, Case{"LB_rb_15_dressed:hard", true, false},
          Case{"LB_rb_15_dressed:mirror", false, true},
          Case{"LB_rb_15_dressed:mirror:hard", true, true}}) {
        SCOPED_TRACE(k.text);
        std::string error;
        const auto start = RunStart::parseRoom(k.text, error);
        // Fatal on failure, because the lines below read through the optional.
        ASSERT_TRUE(start) << error;
        EXPECT_EQ(start->roomName, "LB_rb_15_dressed");
        EXPECT_EQ(start->hard, k.hard);
        EXPECT_EQ(start->mirrored, k.mirrored);
    }
    std::string error;
    EXPECT_TRUE(RunStart::parseRoom("start_dressed", error));
    EXPECT_TRUE(RunStart::parseRoom("TL_rb_bonus_stage_dressed", error));
}

TEST(RunStartNames, AnUnknownNameSaysHowToListTheNames) {
    // In turn: a name cut short, no name at all, a version word without a name, and a real name in
    // the wrong case. Matching is exact, so none of them passes.
    for (const char* text : {"LB_rb_15", "", ":hard", "lb_rb_15_dressed"}) {
        std::string error;
        EXPECT_FALSE(RunStart::parseRoom(text, error)) << text;
        EXPECT_NE(error.find("--list-rooms"), std::string::npos) << error;
        // The message quotes the number of layouts, the same 121 that allNames() must return
        // below; adding a layout changes both.
        EXPECT_NE(error.find("121"), std::string::npos) << error;
    }
    std::string error;
    // Here the name is known and only the version word is wrong, so the message shows the accepted
    // form instead.
    EXPECT_FALSE(RunStart::parseRoom("LB_rb_15_dressed:sideways", error));
    EXPECT_NE(error.find("NAME[:hard][:mirror]"), std::string::npos) << error;
}

TEST(RunStartNames, TheCatalogueListsEveryLayoutOnce) {
    auto names = RoomCatalogue::allNames();
    EXPECT_EQ(names.size(), 121u);
    // Sorting puts equal names side by side, the only place adjacent_find looks for them.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

class StartedRun : public GameFixture {
protected:
    // A null room stands for no layout chosen. The choice has to be made before startApp(), since
    // the first scene takes it. A failed ASSERT leaves this helper only, so the app is then not
    // started but the test body goes on.
    void startIn(const char* room, std::int32_t score) {
        std::string error;
        ASSERT_TRUE(
            RunStart::choose(room ? std::optional<std::string>(room) : std::nullopt, score, error))
            << error;
        startApp();
    }
};

TEST_F(StartedRun, BeginsInTheLayoutAtOnceAndOnlyOnce) {
    startIn("LB_rb_15_dressed:hard:mirror", 0);
    GameController& c = controller();
    const Room& room = *c.currentRoom->get<Room>();
    // The id tells the hard version by its _h ending but says nothing of mirroring, so flipped is
    // checked separately.
    EXPECT_EQ(GameController::getRoomId(*c.currentRoom), "LB_rb_15_dressed_h");
    EXPECT_TRUE(room.hard);
    EXPECT_TRUE(room.flipped);
    EXPECT_EQ(c.countdownTimer, 0) << "a run that begins has nothing to count down";
    EXPECT_FALSE(c.isPaused());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(RunStart::chosen) << "taken by the first scene";
    // The next run begins in the start room.
    run().resetGame();
    reloadScene();
    EXPECT_TRUE(
        RoomCatalogue::isStartRoom(controller().currentRoom->get<Room>()->roomData->roomName));
}

TEST_F(StartedRun, TheRoomsFollowTheStartingScore) {
    // At score 24 the aim is 5.6 to 9: the top of the side-bottom pool of 144.
    startIn("LB_rb_15_dressed", 24);
    EXPECT_EQ(run().score, 24);
    EXPECT_EQ(controller().scoreText->getValue(), 24);
    untilNeighboursLaunched();
    const auto& pool = controller().sideBottomRoomsOrdered;
    // The bound of 88 below holds for this pool size only: 5.6 / 9 * 143 is 88.98, cut down to 88.
    ASSERT_EQ(pool.size(), 144u);
    const Room& next = *controller().newRooms.at(GameController::RIGHT)->get<Room>();
    // Both versions of a layout share one RoomData, so the hard flag is needed to find the right
    // entry.
    const auto entry = std::find_if(pool.begin(), pool.end(), [&](const auto& e) {
        return e.roomData == next.roomData && e.hard == next.hard;
    });
    ASSERT_NE(entry, pool.end());
    EXPECT_GE(entry - pool.begin(), 88);
}

// With no layout named, the score must still reach the run.
TEST_F(StartedRun, AScoreAloneKeepsTheStartRoom) {
    startIn(nullptr, 7);
    EXPECT_TRUE(
        RoomCatalogue::isStartRoom(controller().currentRoom->get<Room>()->roomData->roomName));
    EXPECT_EQ(run().score, 7);
}

}  // namespace
}  // namespace quorvex::test
