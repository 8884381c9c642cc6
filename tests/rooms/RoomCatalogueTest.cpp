/*
 * Writes a small level file for each name in the catalogue's lists, lets the catalogue read them,
 * and checks their order, names and difficulties and the number of rooms that counts for the
 * achievement. A layout counts twice when its two difficulties differ, and the start and bonus
 * rooms are left out of that number. Further tests leave the files unwritten to pin down the
 * defaults, and check that no name occurs twice.
 */
#include <gtest/gtest.h>

#include "rooms/LevelFixture.hpp"
#include "rooms/RoomCatalogue.hpp"

namespace quorvex::test {
namespace {

// Every catalogue file, each with one coin marking its cell of origin, so a
// read layout can be told apart from its neighbours, and an exit.
class CatalogueFiles : public LevelFiles {
protected:
    // Every hardEvery-th file, starting with the first, gets a second difficulty of 5 instead of
    // 3. Zero gives none, and is tested before the modulo so that it cannot divide by zero.
    void writeAll(int hardEvery) {
        int n = 0;
        const auto writeOne = [&](std::string_view name) {
            const bool hard = hardEvery > 0 && n % hardEvery == 0;
            // "-:13,exit" is thirteen empty cells and then the exit, which puts it in column 13,
            // the last of the 14.
            write(std::string(name), levelXml(element("a", "coin") + element("f", "-:13,exit"), 14,
                                              32, 3, hard ? 5 : 3));
            ++n;
        };
        // The three counted lists are written first and in catalogue order, so file numbers 0 to
        // 116 are exactly the layouts that count.
        for (auto name : RoomCatalogue::sideTopNames) writeOne(name);
        for (auto name : RoomCatalogue::sideBottomNames) writeOne(name);
        for (auto name : RoomCatalogue::topNames) writeOne(name);
        writeOne(RoomCatalogue::START_ROOM_NAME);
        for (auto name : RoomCatalogue::bonusRoomNames) writeOne(name);
    }
};

TEST_F(CatalogueFiles, ReadsEveryListInOrderAndCountsHardVersionsTwice) {
    writeAll(3);  // layouts 0, 3, 6, ... of the three lists have a hard version
    engine::Log::Capture log;
    RoomCatalogue catalogue;
    RoomData& start = catalogue.createRooms();

    const int listed = 33 + 72 + 12;
    // Rounds up, since number 0 is hard too: (117 + 2) / 3 = 39, for a total of 156.
    const int hard = (listed + 2) / 3;
    EXPECT_EQ(catalogue.nRoomsForAchievement, listed + hard);
    // Comparing the whole log also proves that no file was reported as unreadable.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Create Room Data (all rooms)",
                                                     "NUMBER OF ROOMS FOR ACHIEVEMENT: " +
                                                         std::to_string(listed + hard)}));

    ASSERT_EQ(catalogue.sideTopRooms.size(), 33u);
    ASSERT_EQ(catalogue.sideBottomRooms.size(), 72u);
    ASSERT_EQ(catalogue.topRooms.size(), 12u);
    EXPECT_EQ(catalogue.sideTopRooms[1].roomName, "LT_rb_1_2_dressed");
    EXPECT_EQ(catalogue.sideBottomRooms[71].roomName, "extranormal_14_dressed");
    EXPECT_EQ(catalogue.topRooms[4].roomName, "TL_lb_rb_1_dressed");
    EXPECT_EQ(catalogue.sideTopRooms[0].difficulty2, 5);
    EXPECT_EQ(catalogue.sideTopRooms[1].difficulty2, 3);
    // The coin marks the origin cell, so finding it in the last layout shows that its grid was
    // filled and not only its name.
    ASSERT_NE(catalogue.topRooms[11].aGrid.at(0, 0), nullptr);

    EXPECT_EQ(&start, &catalogue.roomStart);
    EXPECT_EQ(start.roomName, "start_dressed");
    EXPECT_EQ(catalogue.bonusRooms[0].roomName, "LB_rb_bonus_stage_dressed");
    EXPECT_EQ(catalogue.bonusRooms[1].roomName, "LT_rb_bonus_stage_dressed");
    EXPECT_EQ(catalogue.bonusRooms[2].roomName, "TL_rb_bonus_stage_dressed");
}

TEST_F(CatalogueFiles, MissingFilesAreEachReportedAndCountWithTheDefaults) {
    engine::Log::Capture log;
    RoomCatalogue catalogue;
    catalogue.createRooms();
    // Defaults 1 and 2 differ: an unread layout counts as two versions.
    EXPECT_EQ(catalogue.nRoomsForAchievement, 2 * (33 + 72 + 12));
    EXPECT_TRUE(log.contains("levels/room_LB_rb_1_dressed: level file not found"));
    EXPECT_TRUE(log.contains("levels/room_TL_rb_bonus_stage_dressed: level file not found"));
    // Two regular messages plus one for each of the 117 listed rooms, the start room and the three
    // bonus rooms.
    EXPECT_EQ(log.lines().size(), 2u + 121u);
}

TEST(CatalogueNames, NamesAreDistinct) {
    std::vector<std::string_view> all(RoomCatalogue::sideTopNames.begin(),
                                      RoomCatalogue::sideTopNames.end());
    all.insert(all.end(), RoomCatalogue::sideBottomNames.begin(),
               RoomCatalogue::sideBottomNames.end());
    all.insert(all.end(), RoomCatalogue::topNames.begin(), RoomCatalogue::topNames.end());
    all.push_back(RoomCatalogue::START_ROOM_NAME);
    all.insert(all.end(), RoomCatalogue::bonusRoomNames.begin(),
               RoomCatalogue::bonusRoomNames.end());
    // Sorting brings equal names together, which adjacent_find needs because it compares
    // neighbours only.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    EXPECT_EQ(all.size(), 121u);
}

}  // namespace
}  // namespace quorvex::test
