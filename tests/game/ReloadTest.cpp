// A room rebuilt for a reload gets its character: the knight's extra hit in a
// room that is not the start room counts down and plays on.
#include <gtest/gtest.h>

#include <string>

#include "GameFixture.hpp"
#include "engine/Settings.hpp"
#include "engine/Time.hpp"
#include "game/ProgressKeys.hpp"
#include "game/RunStart.hpp"
#include "player/Character.hpp"
#include "rooms/RoomCatalogue.hpp"
#include "ui/TextComponent.hpp"

namespace quorvex::test {
namespace {

// Where a layout of each pool is entered, in room units from its top-left
// corner: the side bands are rows 11-13 and 21-23 at column 0, the top
// opening columns 1-3 from row 0 down.
enum class Entrance { SIDE_TOP, SIDE_BOTTOM, TOP };

struct ReloadCase {
    // Becomes part of the test's name, so it must be unique among the cases and hold only
    // characters gtest accepts there.
    const char* name;
    Entrance entrance;
    std::string_view layout;
    bool hard;
    bool mirrored;
};

// A number counts as shown when at least one of its glyphs is active. Slots in digits can be
// empty, hence the null test.
bool shown(const NumberDisplay& number) {
    for (const auto& glyph : number.gameObject().get<TextComponent>()->digits) {
        if (glyph && glyph->activeSelf()) return true;
    }
    return false;
}

// gtest finds this by argument-dependent lookup and prints the case's name in messages instead of
// the bytes of the struct.
void PrintTo(const ReloadCase& k, std::ostream* out) { *out << k.name; }

class KnightReload : public GameFixture, public ::testing::WithParamInterface<ReloadCase> {
protected:
    // Looks the character up on each call, since a reload replaces both the controller and the
    // character. The test asserts that a character exists before it calls this.
    Character& knight() { return *dynamic_cast<Character*>(controller().character.get()); }
    engine::Vec3 inRoom() {
        // Relative to the room, so positions before and after the reload compare wherever the room
        // stands. Downwards is negative y.
        return knight().gameObject().position() - controller().currentRoom->position();
    }

    // Just inside the entrance the room was entered by, facing inward.
    void expectJustInsideTheEntrance() {
        const ReloadCase& k = GetParam();
        const engine::Vec3 p = inRoom();
        const bool mirrored = k.mirrored;
        if (k.entrance == Entrance::TOP) {
            // A row or column is 0.25 units, so columns 1-3 span x 0.25 to 1.0. Mirroring turns x
            // into 3.5 - x, which gives 2.5 to 3.25 here and 3.0 to 3.5 for the side entrances.
            EXPECT_GT(p.x, mirrored ? 2.5f : 0.25f);
            EXPECT_LT(p.x, mirrored ? 3.25f : 1.0f);
            EXPECT_GT(p.y, -1.25f) << "above row 5";
        } else {
            EXPECT_GT(p.x, mirrored ? 3.0f : 0.0f);
            EXPECT_LT(p.x, mirrored ? 3.5f : 0.5f);
            // Row 11 starts at 11 * 0.25 = 2.75 below the top and row 21 at 5.25. Three rows make
            // the band 0.75 high.
            const float bandTop = k.entrance == Entrance::SIDE_TOP ? -2.75f : -5.25f;
            EXPECT_LT(p.y, bandTop);
            EXPECT_GT(p.y, bandTop - 0.75f) << "above the band's floor";
        }
        EXPECT_EQ(knight().goingLeft, mirrored) << "facing inward";
    }
    // Moved inward from `from` (side rooms) or down into the room (top).
    void expectMovedOn(engine::Vec3 from) {
        const engine::Vec3 p = inRoom();
        if (GetParam().entrance == Entrance::TOP) {
            EXPECT_LT(p.y, from.y - 0.5f);
        } else if (GetParam().mirrored) {
            EXPECT_LT(p.x, from.x - 0.3f);
        } else {
            EXPECT_GT(p.x, from.x + 0.3f);
        }
    }
};

TEST_P(KnightReload, TheExtraHitCountsDownInTheSameRoomAndPlaysOn) {
    const ReloadCase& k = GetParam();
    engine::Settings::setInt(ProgressKeys::CHARACTER, Character::KNIGHT);
    engine::Settings::save();
    GameController::upgraded[Character::KNIGHT] = 1;
    // Has to be set before startApp, which builds the game scene. The layout name is copied into a
    // string, and the score of 5 shows that the run took this start.
    RunStart::chosen = RunStart{std::string(k.layout), k.hard, k.mirrored, 5};
    startApp();
    frames(1);  // the character settles into its place in its first frame

    // A run begun in that room starts at once, with the knight at its entrance.
    ASSERT_TRUE(controller().character) << "no character in " << k.layout;
    const Room& room = *controller().currentRoom->get<Room>();
    ASSERT_EQ(room.roomData->roomName, k.layout);
    EXPECT_EQ(room.hard, k.hard);
    EXPECT_EQ(room.flipped, k.mirrored);
    EXPECT_EQ(run().score, 5);
    EXPECT_EQ(controller().countdownTimer, 0);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(knight().hasExtraHitLeft());
    expectJustInsideTheEntrance();
    engine::Vec3 from = inRoom();
    frames(40);
    expectMovedOn(from);

    knight().die();
    // This Ref turns false when the reload destroys the first controller, which is how the loop
    // notices it. The limit of 200 frames keeps a missing reload from hanging the test.
    const engine::Ref<GameController> first = GameController::instance;
    for (int i = 0; i < 200 && first; ++i) frames(1);
    ASSERT_FALSE(first) << "the extra hit reloads the scene";

    frames(1);
    // Fetched only now, as the controller from before the reload is gone.
    GameController& c = controller();
    EXPECT_EQ(c.currentRoom->get<Room>()->roomData->roomName, k.layout);
    EXPECT_EQ(c.currentRoom->get<Room>()->hard, k.hard);
    EXPECT_EQ(c.currentRoom->get<Room>()->flipped, k.mirrored);
    ASSERT_TRUE(c.character) << "the rebuilt room has its character";
    EXPECT_FALSE(knight().hasExtraHitLeft()) << "the armour is gone";
    EXPECT_FALSE(knight().isDead());
    expectJustInsideTheEntrance();
    EXPECT_TRUE(shown(*c.countdown));
    EXPECT_EQ(c.countdown->getValue(), 3);
    EXPECT_EQ(engine::Time::timeScale(), 0);

    // Taken during the countdown, when nothing moves, so it serves both the standstill check and
    // the final check that the knight ran on.
    from = inRoom();
    // The countdown lasts 135 frames. One has run since the reload, so these 133 end at frame 134,
    // the last that shows 1, and the next frame ends the pause.
    frames(133);
    EXPECT_EQ(c.countdown->getValue(), 1);
    EXPECT_TRUE(c.isPaused());
    EXPECT_EQ(inRoom(), from) << "time stands still while the countdown runs";
    frames(1);
    EXPECT_EQ(c.countdownTimer, 0) << "the countdown ran out";
    EXPECT_FALSE(shown(*c.countdown));
    EXPECT_FALSE(c.isPaused());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), run().timeScale);

    // Fixed steps stood still at scale 0; at least one for each of the 40 frames shows that the
    // clock runs again.
    const auto steps = engine::Time::fixedStepCount();
    frames(40);
    EXPECT_GE(engine::Time::fixedStepCount(), steps + 40) << "the run goes on";
    EXPECT_FALSE(knight().isDead());
    EXPECT_TRUE(knight().gameObject().activeSelf());
    expectMovedOn(from);
}

// Each pool gives a plain, a hard and a mirrored room, so every entrance is checked from both
// sides. The lambda at the end names each instance after its case, such as TopHard, instead of a
// bare index.
INSTANTIATE_TEST_SUITE_P(
    EachPool, KnightReload,
    ::testing::Values(
        ReloadCase{"SideTop", Entrance::SIDE_TOP, RoomCatalogue::sideTopNames[0], false, false},
        ReloadCase{"SideTopHard", Entrance::SIDE_TOP, RoomCatalogue::sideTopNames[3], true, false},
        ReloadCase{"SideTopMirrored", Entrance::SIDE_TOP, RoomCatalogue::sideTopNames[4], false,
                   true},
        ReloadCase{"SideBottom", Entrance::SIDE_BOTTOM, RoomCatalogue::sideBottomNames[0], false,
                   false},
        ReloadCase{"SideBottomHard", Entrance::SIDE_BOTTOM, RoomCatalogue::sideBottomNames[15],
                   true, false},
        ReloadCase{"SideBottomMirrored", Entrance::SIDE_BOTTOM, RoomCatalogue::sideBottomNames[5],
                   false, true},
        ReloadCase{"Top", Entrance::TOP, RoomCatalogue::topNames[0], false, false},
        ReloadCase{"TopHard", Entrance::TOP, RoomCatalogue::topNames[1], true, false},
        ReloadCase{"TopMirrored", Entrance::TOP, RoomCatalogue::topNames[2], false, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvex::test
