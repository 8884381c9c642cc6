// Saved progress, the run's state across scene loads, scoring and the
// completion records.
#include <gtest/gtest.h>

#include "GameFixture.hpp"
#include "engine/Input.hpp"
#include "engine/Settings.hpp"
#include "engine/Time.hpp"
#include "game/ProgressKeys.hpp"
#include "rooms/RoomCatalogue.hpp"
#include "rooms/RoomData.hpp"
#include "scenes/TransitionController.hpp"
#include "ui/TextComponent.hpp"

namespace quorvex::test {
namespace {

using K = ProgressKeys;
using engine::Settings;

// Runs loadProgress on a settings store alone, with no app started, so each test decides which
// keys exist before the load.
class LoadingProgress : public ::testing::Test {
protected:
    void SetUp() override {
        // The progress is class-wide and outlives a test; without this, values from an earlier
        // test could pass for loaded ones.
        GameController::progress = {};
        Settings::open(dir);
    }
    void TearDown() override { Settings::close(); }
    // Must stay declared before dir, which is initialised from it. TearDown closes the store while
    // both members still exist.
    const testing_support::TempDir temp{"quorvex-loading"};
    const std::filesystem::path dir = temp.path();
};

TEST_F(LoadingProgress, AFreshInstallKeepsTheStartingCharacters) {
    Settings::setInt(K::perCharacter(K::UPGRADED, 2), 1);  // ignored without "unlocked1"
    GameController::loadProgress();
    EXPECT_EQ(GameController::totalCoins, 0);
    EXPECT_EQ(GameController::unlocked, (std::array<std::int32_t, 9>{1, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(GameController::upgraded, (std::array<std::int32_t, 9>{}));
    EXPECT_EQ(GameController::activated, (std::array<std::int32_t, 9>{1, 1, 1, 1, 1, 1, 1, 1, 1}));
}

TEST_F(LoadingProgress, OnceAnUnlockIsSavedEveryCharacterKeyIsRead) {
    // Saves 1 for even and 0 for odd indices, so a key read into the wrong entry would show. Key
    // names count from 1 and the arrays from 0: "upgraded4" below lands in entry 3.
    for (int i = 0; i < 9; ++i) Settings::setInt(K::perCharacter(K::UNLOCKED, i), i % 2 == 0);
    Settings::setInt("upgraded4", 1);
    Settings::setInt("activated4", 1);
    Settings::setInt(K::TOTAL_COINS, 120);
    Settings::setInt(K::BEST_SCORE, 17);
    Settings::setInt(K::CHARACTER, 3);
    Settings::setInt(K::HAS_SWIPED_LEFT, 1);
    Settings::setInt(K::HAS_SEEN_CONTINUE, 1);
    Settings::setInt(K::HAS_SEEN_BONUS, 1);
    Settings::setInt(K::ROOM_LAYOUTS_COMPLETED, 31);
    GameController::loadProgress();
    EXPECT_EQ(GameController::unlocked, (std::array<std::int32_t, 9>{1, 0, 1, 0, 1, 0, 1, 0, 1}));
    EXPECT_EQ(GameController::upgraded, (std::array<std::int32_t, 9>{0, 0, 0, 1, 0, 0, 0, 0, 0}));
    // A power-up never switched reads as off once the keys are in use.
    EXPECT_EQ(GameController::activated, (std::array<std::int32_t, 9>{0, 0, 0, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(GameController::totalCoins, 120);
    EXPECT_EQ(GameController::bestScore, 17);
    EXPECT_EQ(GameController::currentCharacterID, 3);
    EXPECT_EQ(GameController::hasSwipedLeft, 1);
    // Nothing wrote this key, so a mix-up with the saved left swipe would turn it into 1.
    EXPECT_EQ(GameController::hasSwipedUp, 0);
    EXPECT_EQ(GameController::hasSeenContinue, 1);
    EXPECT_EQ(GameController::hasEverSeenBonusRoom, 1);
    EXPECT_EQ(GameController::roomLayoutsCompleted, 31);
}

TEST_F(LoadingProgress, SoundSwitchesAreOnWhileAbsent) {
    EXPECT_EQ(Settings::getInt(K::MUSIC_ON, K::SOUND_SWITCH_DEFAULT), 1);
    // A stored 0 must win over the default of 1: a switch turned off is not the same as one never
    // touched.
    Settings::setInt(K::MUSIC_ON, 0);
    EXPECT_EQ(Settings::getInt(K::MUSIC_ON, K::SOUND_SWITCH_DEFAULT), 0);
}

TEST_F(GameFixture, ProgressSurvivesARestartButUnsavedWritesDoNot) {
    Settings::setInt(K::TOTAL_COINS, 42);
    Settings::save();
    Settings::setInt(K::BEST_SCORE, 9);  // never saved
    // Builds a second app on the same data folder. Only what save() wrote may come back, so
    // neither the end of the first app nor the start of the next may write out pending values.
    startApp();
    EXPECT_EQ(GameController::totalCoins, 42);
    EXPECT_EQ(GameController::bestScore, 0);
    EXPECT_EQ(controller().displayedCoins, 42);
    EXPECT_EQ(controller().coinText->getValue(), 42);
}

// A room of the run that is not the start room, as after a continue.
RoomData& continueIn(Persistent& run, bool hard, bool flipped) {
    // The reference points into the run's catalogue, which lives on across a scene reload, so a
    // test can compare its address with the rebuilt room's roomData.
    RoomData& room = run.catalogue.sideTopRooms.at(3);
    run.currentRoomData = &room;
    run.currentRoomIsHard = hard;
    run.currentRoomIsFlipped = flipped;
    return room;
}

TEST_F(GameFixture, AContinueResumesInTheSameRoomVersion) {
    RoomData& room = continueIn(run(), true, true);
    // A score other than 0 shows that the reload takes the run's state over instead of starting it
    // afresh.
    run().score = 7;
    reloadScene();
    const Room& r = *controller().currentRoom->get<Room>();
    EXPECT_EQ(r.roomData, &room);
    EXPECT_TRUE(r.hard);
    EXPECT_TRUE(r.flipped);
    EXPECT_EQ(controller().scoreText->getValue(), 7);
    // A new run starts over in the start room.
    run().resetGame();
    // The reset alone does not touch the room on screen. The next load reads the cleared run state
    // and picks the start room.
    reloadScene();
    EXPECT_TRUE(
        RoomCatalogue::isStartRoom(controller().currentRoom->get<Room>()->roomData->roomName));
    EXPECT_EQ(run().score, 0);
    EXPECT_FALSE(controller().currentRoom->get<Room>()->hard);
}

TEST_F(GameFixture, AContinueCountsDownWhileTheCharacterBlinks) {
    continueIn(run(), false, false);
    // A scale other than 1 tells the run's own pace from a default. The engine's scale is 0 during
    // the countdown, and the run's 1.2 must be back when it ends.
    run().timeScale = 1.2f;
    reloadScene();
    GameController& c = controller();
    EXPECT_TRUE(c.isPaused());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(c.countdown->getValue(), 3);
    ASSERT_TRUE(c.character) << "the rebuilt room has its character";
    PlayerCharacter& ch = *c.character;
    bool blinked = false;
    // Each number lasts 45 frames: 3 shows through frame 44, 2 from 45 to 89 and 1 from 90 to 134,
    // and frame 135 ends the pause. The checks sit on the first and last frame of a number, where
    // a count off by one would show.
    for (int frame = 1; frame <= 135; ++frame) {
        frames(1);
        SCOPED_TRACE("frame " + std::to_string(frame));
        // Blinking switches the whole object off and on. One frame seen inactive is enough here,
        // and the check after the loop makes sure it does not end switched off.
        blinked = blinked || !ch.gameObject().activeSelf();
        if (frame < 45) {
            EXPECT_EQ(c.countdown->getValue(), 3);
        }
        if (frame == 45 || frame == 89) {
            EXPECT_EQ(c.countdown->getValue(), 2);
        }
        if (frame == 90 || frame == 134) {
            EXPECT_EQ(c.countdown->getValue(), 1);
        }
        if (frame < 135) {
            EXPECT_TRUE(c.isPaused());
        }
    }
    EXPECT_TRUE(blinked);
    EXPECT_FALSE(c.isPaused());
    EXPECT_EQ(c.countdownTimer, 0);
    EXPECT_TRUE(ch.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.2f);
}

TEST_F(GameFixture, ScoringSpeedsTheRunUpFromTheSixthRoom) {
    // The scale rises by 0.011 for each room once the score before the move is at least 5, and
    // stops at 1.5. From 5 the scale goes from 1.0 to 1.011; from 49 it would go from 1.495 to
    // 1.506 and is held at 1.5; from 4 it stays as it was.
    struct Case {
        int scoreBefore;
        float timeScaleBefore;
        float timeScaleAfter;
    };
    for (const Case& k : {Case{4, 1.0f, 1.0f}, Case{5, 1.0f, 1.011f}, Case{49, 1.495f, 1.5f},
                          Case{50, 1.5f, 1.5f}}) {
        run().score = k.scoreBefore;
        run().timeScale = k.timeScaleBefore;
        controller().scoreMove();
        EXPECT_EQ(run().score, k.scoreBefore + 1);
        EXPECT_NEAR(run().timeScale, k.timeScaleAfter, 1e-5f) << k.scoreBefore;
        if (k.scoreBefore >= 5) {
            // The new pace must reach the engine's clock within the same call, not just the run's
            // record of it.
            EXPECT_EQ(engine::Time::timeScale(), run().timeScale);
        }
    }
}

TEST_F(GameFixture, TheBestLabelStartsWhenTheRunPassesTheBestScore) {
    struct Case {
        int best;
        int scoreBefore;
        bool label;
    };
    // The label is due when the score before the move equals the best, as the move then passes it:
    // with a best of 10, going from 10 to 11 starts it. Going from 9 to 10 only ties, and at 11
    // the best was passed earlier. A best of 1 starts no label, while a best of 2 does.
    for (const Case& k : {Case{10, 10, true}, Case{10, 11, false}, Case{10, 9, false},
                          Case{7, 7, true}, Case{1, 1, false}, Case{2, 2, true}}) {
        GameController::bestScore = k.best;
        run().score = k.scoreBefore;
        // The cases share one controller, so a timer started by the case before has to be cleared.
        controller().showBestLabelTimer = 0;
        controller().scoreMove();
        EXPECT_EQ(controller().showBestLabelTimer, k.label ? 1 : 0)
            << "best " << k.best << ", score " << k.scoreBefore;
    }
}

TEST_F(GameFixture, TheBestLabelBlinksSixTimesAfterAPause) {
    GameController& c = controller();
    // A timer of 1 is the state scoreMove leaves when the best is passed, so the sequence starts
    // here without a score.
    c.showBestLabelTimer = 1;
    int shownSteps = 0, blinks = 0;
    bool was = false;
    // The label stays hidden for the first 28 frames, then shows for 60 frames in six blinks, ten
    // frames a blink on average. The 140 frames leave room for the sequence to end, which the
    // timer's return to 0 confirms.
    for (int step = 0; step < 140; ++step) {
        frames(1);
        const bool shown = c.bestLabel->activeSelf();
        if (step < 28) {
            EXPECT_FALSE(shown) << step;
        }
        shownSteps += shown;
        // Counts a blink only where hidden turns to shown, so a label that stays up for several
        // frames counts once.
        blinks += shown && !was;
        was = shown;
    }
    EXPECT_EQ(blinks, 6);
    EXPECT_EQ(shownSteps, 60);
    EXPECT_EQ(c.showBestLabelTimer, 0);
}

// Completion records are written when a room is left, once per layout version.
TEST_F(GameFixture, LeavingANewLayoutVersionRecordsItAndReportsMilestones) {
    RoomData& room = continueIn(run(), true, false);
    reloadScene();
    GameController& c = controller();
    // The room is entered as hard, yet a layout whose two difficulties are equal is recorded under
    // "_e": it has no separate hard version to complete.
    const std::string id = room.roomName + (room.difficulty1 == room.difficulty2 ? "_e" : "_h");
    ASSERT_EQ(GameController::getRoomId(*c.currentRoom), id);
    struct Case {
        int completedBefore;
        bool reports;
        Achievements::ACHIEVEMENTS achievement;
    };
    // The count after the move decides: 24 becomes 25 and reports, 23 becomes 24 and does not. The
    // highest milestone reached is reported again beyond its exact number, so 26 still gives the
    // one for 25 and 201 the one for 157.
    for (const Case& k :
         {Case{23, false, {}}, Case{24, true, Achievements::COMPLETE_25_ROOM_LAYOUTS},
          Case{25, true, Achievements::COMPLETE_25_ROOM_LAYOUTS},
          Case{49, true, Achievements::COMPLETE_50_ROOM_LAYOUTS},
          Case{99, true, Achievements::COMPLETE_100_ROOM_LAYOUTS},
          Case{200, true, Achievements::COMPLETE_157_ROOM_LAYOUTS}}) {
        SCOPED_TRACE(k.completedBefore);
        // Makes the version new again for each case; with the key left from the case before, the
        // move would not count.
        Settings::deleteKey(id);
        Achievements::clearReported();
        GameController::roomLayoutsCompleted = k.completedBefore;
        c.changingRoomTimer = 0;  // as once the entry sequence has run
        // Paused by the countdown, no neighbour exists: the room stays current.
        c.moveToNewRoom(GameController::RIGHT);
        EXPECT_EQ(Settings::getInt(id), 1);
        EXPECT_EQ(GameController::roomLayoutsCompleted, k.completedBefore + 1);
        // The raised count has to be in the settings as well as in memory, or a restart would
        // bring back the old one.
        EXPECT_EQ(Settings::getInt(K::ROOM_LAYOUTS_COMPLETED), k.completedBefore + 1);
        ASSERT_EQ(Achievements::reported().size(), k.reports ? 1u : 0u);
        if (k.reports) {
            EXPECT_EQ(Achievements::reported()[0], k.achievement);
        }
        EXPECT_TRUE(c.levelTickIcon->activeSelf());  // the room is now a completed one
    }
    // A version already completed counts no more.
    c.changingRoomTimer = 0;
    // The last case left the version's key set, so this move finds it completed and 5 must stay 5.
    GameController::roomLayoutsCompleted = 5;
    c.moveToNewRoom(GameController::RIGHT);
    EXPECT_EQ(GameController::roomLayoutsCompleted, 5);
    // The record was saved: it is there after a restart, and the tick shows.
    startApp();
    // The new app has a run of its own, so the room has to be chosen again. The reference c
    // belongs to the app before it, which is why the controller is fetched anew below.
    continueIn(run(), true, false);
    reloadScene();
    EXPECT_EQ(Settings::getInt(id), 1);
    EXPECT_TRUE(controller().levelTickIcon->activeSelf());
}

TEST_F(GameFixture, LeavingTheStartRoomRecordsNothing) {
    // Waits for the neighbours first, so that the move comes after the entry sequence, when rooms
    // can be changed.
    untilNeighboursLaunched();
    controller().moveToNewRoom(GameController::RIGHT);
    EXPECT_EQ(GameController::roomLayoutsCompleted, 0);
    EXPECT_FALSE(Settings::hasKey("start_dressed_e"));
}

TEST_F(GameFixture, EscapeAndLostFocusPauseAndEscapeResumes) {
    // Script frames count from 0: after frames(50) the frames 0 to 49 have run, and the next one
    // brings the first Escape. Nine more reach frame 59, and the one after them brings the second.
    startApp("50 escape\n60 escape\n");
    frames(50);  // past the entry sequence
    GameController& c = controller();
    EXPECT_FALSE(c.isPaused());
    frames(1);
    EXPECT_TRUE(c.isPaused());
    EXPECT_TRUE(c.pauseMenu->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    const auto steps = engine::Time::fixedStepCount();
    frames(9);
    EXPECT_EQ(engine::Time::fixedStepCount(), steps);  // frames go on, steps do not
    frames(1);
    EXPECT_FALSE(c.isPaused());
    EXPECT_FALSE(c.pauseMenu->activeSelf());
    // Resuming must put back the run's own pace, which need not be 1.
    EXPECT_EQ(engine::Time::timeScale(), run().timeScale);

    engine::App::focusChanged(false);
    EXPECT_TRUE(c.isPaused());
    EXPECT_TRUE(c.pauseMenu->activeSelf());
}

TEST_F(GameFixture, TheCountdownIsNotInterruptedByEscapeOrFocus) {
    startApp("5 escape\n");
    // A room other than the start room makes the reload count as a continue, and that is what
    // starts the countdown.
    run().currentRoomData = &run().catalogue.topRooms.at(0);
    reloadScene();
    GameController& c = controller();
    ASSERT_GT(c.countdownTimer, 0);
    engine::App::focusChanged(false);
    // No frame has run since the app started, as the reload runs none. The Escape of frame 5
    // therefore comes in the sixth of these, well inside the countdown.
    frames(6);
    EXPECT_FALSE(c.pauseMenu->activeSelf());
}

// A panel that stays open, as the popup's panels will.
class OpenPanel : public PanelHost {
public:
    // Always names an open panel, whatever the controller does, so the panel cannot close in the
    // middle of the test.
    POPUP_ID getCurrentPanelId() const override { return SCORE; }
};

TEST_F(GameFixture, WithAPanelOpenEscapeLeavesForTheTitleAndFocusDoesNotPause) {
    // A stand-in title screen: without one Escape leaves the panel up.
    engine::Scenes::add(std::string(TransitionController::TITLE), [] {});
    startApp("50 escape\n");
    frames(50);
    GameController& c = controller();
    c.popup.reset(&engine::World::instance().create("popup").add<OpenPanel>());
    engine::App::focusChanged(false);
    EXPECT_FALSE(c.isPaused());
    frames(1);
    EXPECT_FALSE(c.isPaused());
    // Looks at where the transition is heading, as one frame after the key says nothing about
    // whether the title has loaded.
    EXPECT_EQ(c.transition->gameObject().get<TransitionController>()->nextScene,
              TransitionController::TITLE);
    engine::Scenes::reset();  // the next test registers the game's scenes alone
}

TEST_F(GameFixture, SpentCoinsRunDownGainsShowAtOnce) {
    frames(50);
    GameController& c = controller();
    // Nobody collects coins meanwhile.
    c.character->gameObject().setActive(false);
    GameController::totalCoins = 100;
    frames(1);
    EXPECT_EQ(c.coinText->getValue(), 100);
    GameController::totalCoins = 55;  // 45 spent: 2 every fifth frame
    int frame = 0;
    // The limit of 200 ends the loop if the counter gets stuck; about 115 frames are expected.
    while (c.displayedCoins > 55 && frame < 200) {
        const int before = c.displayedCoins;
        frames(1);
        ++frame;
        const int taken = before - c.displayedCoins;
        // The last tick may take less than 2: of the 45 coins, 22 ticks take 44 and the 23rd takes
        // the one left, so the display never falls below the total.
        EXPECT_TRUE(taken == 0 || taken == 2 || c.displayedCoins == 55) << frame;
    }
    EXPECT_EQ(c.displayedCoins, 55);
    EXPECT_EQ(c.coinText->getValue(), 55);
    EXPECT_EQ(c.coinCounterStep, 0);
    // The tolerance is one tick's length, as the test does not fix where in its five frames the
    // counter starts.
    EXPECT_NEAR(frame, 23 * 5, 5);  // 23 ticks of 2
}

// Saved numbers at the edges of what the store holds: sums stop at the top
// of the 32-bit range, and a negative count reads as damage.
constexpr std::int32_t TOP = 2147483647;

TEST_F(GameFixture, ScoresAndCompletionsStopAtTheTopOfTheRange) {
    GameController& c = controller();
    // The first move reaches TOP, which only ties the best score, so no label starts. The second
    // must leave the score there, as a signed sum beyond it would overflow.
    run().score = TOP - 1;
    GameController::bestScore = TOP;
    c.scoreMove();
    EXPECT_EQ(run().score, TOP);
    EXPECT_EQ(c.showBestLabelTimer, 0);
    c.scoreMove();
    EXPECT_EQ(run().score, TOP);

    RoomData& room = continueIn(run(), true, false);
    reloadScene();
    // With the count already full, the version must still be recorded as completed; only the
    // addition stops.
    GameController::roomLayoutsCompleted = TOP;
    controller().changingRoomTimer = 0;
    controller().moveToNewRoom(GameController::RIGHT);
    EXPECT_EQ(GameController::roomLayoutsCompleted, TOP);
    EXPECT_EQ(Settings::getInt(K::ROOM_LAYOUTS_COMPLETED), TOP);
    EXPECT_EQ(
        Settings::getInt(room.roomName + (room.difficulty1 == room.difficulty2 ? "_e" : "_h")), 1);
}

// A negative count no play can leave behind is damage: it reads as 0 with a
// log line, and the first save over it keeps it aside.
TEST_F(GameFixture, NegativeSavedCountsReadAsDamageAndAreKept) {
    for (const std::string_view key : {K::TOTAL_COINS, K::BEST_SCORE, K::ROOM_LAYOUTS_COMPLETED})
        Settings::setInt(key, -40);
    Settings::save();
    // Capturing has to begin before the start, because the damaged counts are read and logged
    // while the app loads.
    engine::Log::Capture log;
    startApp();
    EXPECT_EQ(GameController::totalCoins, 0);
    EXPECT_EQ(GameController::bestScore, 0);
    EXPECT_EQ(GameController::roomLayoutsCompleted, 0);
    for (const std::string_view key : {K::TOTAL_COINS, K::BEST_SCORE, K::ROOM_LAYOUTS_COMPLETED}) {
        const std::string named = "Settings: \"" + std::string(key) + "\" holds";
        // Exactly one line for each key: a damaged value read more than once must not fill the
        // log.
        EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                                [&](const std::string& l) { return l.starts_with(named); }),
                  1)
            << key;
    }
    // Overwrites just the coins. The save moves the damaged -40 to the same key with
    // UNREADABLE_SUFFIX, so the original number can still be looked up.
    Settings::setInt(K::TOTAL_COINS, 3);
    Settings::save();
    EXPECT_EQ(
        Settings::getInt(std::string(K::TOTAL_COINS) + std::string(Settings::UNREADABLE_SUFFIX)),
        -40);
}

}  // namespace
}  // namespace quorvex::test
