/*
 * Feeds pointer events to a single button and checks its two states, held down and clicked, with
 * the sprite and sounds that go with them. A press on the button holds it down; a release over it
 * records a click, wherever the press began. The click then waits until isPressed() takes it,
 * which also clears it and starts the click sound, or until the pointer leaves. Code that uses a
 * button must therefore ask while the pointer is still there, and must keep the answer, since
 * asking again gives false.
 */
#include <gtest/gtest.h>

#include "engine/SpriteRenderer.hpp"
#include "ui/SimpleButton.hpp"
#include "ui/UiFixture.hpp"

namespace {

using quorvex::SimpleButton;

// A resume button (88 by 26 art pixels) at the centre of the view: it spans
// screen x 188..452 and y 441..519.
struct SimpleButtonTest : testing_support::UiFixture {
    static constexpr engine::Vec2 on{320, 480};
    // Two pixels inside the right and upper edges, 452 and 519, so a hit area slightly too small
    // would fail. Screen y grows upwards here.
    static constexpr engine::Vec2 nearEdge{450, 517};
    static constexpr engine::Vec2 off{320, 700};
    // Points to the button created in SetUp; each test gets a new one.
    SimpleButton* button = nullptr;

    void SetUp() override {
        UiFixture::SetUp();
        button = &SimpleButton::create(*view, "pause_menu", "resumeButton", {0, 0, 10}, 0, 0);
    }
    const engine::Sprite* shown() const {
        return button->gameObject().get<engine::SpriteRenderer>()->sprite();
    }
};

// A press starts one sound and the consumed click another. Moving within the button keeps it held,
// and the click exists only after the release.
TEST_F(SimpleButtonTest, HoldShowsTheDownSpriteAndReleaseOverItClicksOnce) {
    ASSERT_NE(button->spriteUp, nullptr);
    ASSERT_NE(button->spriteDown, nullptr);
    press(on);
    EXPECT_TRUE(button->isDown());
    EXPECT_EQ(shown(), button->spriteDown);
    EXPECT_EQ(started("sfx/button_bip2"), 1);
    EXPECT_FALSE(button->isPressed()) << "a hold is not a click";
    move(nearEdge);
    EXPECT_TRUE(button->isDown());
    release(nearEdge);
    EXPECT_FALSE(button->isDown());
    EXPECT_EQ(shown(), button->spriteUp);
    EXPECT_TRUE(button->isPressed());
    EXPECT_FALSE(button->isPressed()) << "the click is consumed";
    EXPECT_EQ(started("sfx/button_bip"), 1);
}

// Leaving the button ends the hold at once, with the pointer still down. The idle step gives a
// late click the chance to show up before the check.
TEST_F(SimpleButtonTest, PressDraggedOffAndReleasedElsewhereIsNoClick) {
    press(on);
    move(off);
    EXPECT_FALSE(button->isDown());
    EXPECT_EQ(shown(), button->spriteUp);
    release(off);
    idle();
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(started("sfx/button_bip"), 0);
}

// The press is not remembered as belonging elsewhere: the place of the release alone decides. The
// button does not go down on the way.
TEST_F(SimpleButtonTest, PressElsewhereReleasedOverItIsOneClick) {
    press(off);
    move(on);
    EXPECT_FALSE(button->isDown());
    release(on);
    idle();
    EXPECT_TRUE(button->isPressed());
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(started("sfx/button_bip"), 1);
    EXPECT_EQ(started("sfx/button_bip2"), 0) << "no press went down on the button";
}

// Both events arrive before the button updates, so it is not seen held in between; the click must
// not depend on a frame spent down.
TEST_F(SimpleButtonTest, PressAndReleaseInOneFrameIsOneClick) {
    inputFrame([] {
        engine::Input::pointerPress(on);
        engine::Input::pointerRelease(on);
    });
    EXPECT_TRUE(button->isPressed());
    EXPECT_FALSE(button->isPressed());
}

// The release did record a click, but moving off before isPressed() is called discards it.
TEST_F(SimpleButtonTest, ClickNotConsumedBeforeThePointerLeavesIsLost) {
    press(on);
    release(on);
    move(off);
    EXPECT_FALSE(button->isPressed());
}

TEST_F(SimpleButtonTest, UnclickableButtonShowsUpAndNeverClicks) {
    button->setClickable(false);
    press(on);
    EXPECT_FALSE(button->isDown());
    EXPECT_EQ(shown(), button->spriteUp);
    release(on);
    EXPECT_FALSE(button->isPressed());
    // Read after isPressed(), so it covers the press sound as well as the click sound.
    EXPECT_TRUE(engine::Audio::startedClips().empty());
}

TEST_F(SimpleButtonTest, FlagChoosesTheClickSound) {
    struct Case {
        const char* flag;
        const char* clip;  // null: silent
        float volume;
    };
    for (const Case& c :
         {Case{"", "sfx/button_bip", 0.4f}, Case{"character arrow", "sfx/character_arrow", 0.9f},
          Case{"select", nullptr, 0}, Case{"continue", nullptr, 0}}) {
        SCOPED_TRACE(c.flag);
        button->flag = c.flag;
        engine::Audio::clearStartedClips();
        // Sets the click directly, without a pointer, so no press sound mixes with the one that
        // isPressed() starts.
        button->pressed = true;
        EXPECT_TRUE(button->isPressed());
        if (c.clip) {
            // Has to stop the test if the list is empty, because the next line reads its first
            // entry.
            ASSERT_EQ(engine::Audio::startedClips().size(), 1u);
            EXPECT_EQ(engine::Audio::startedClips()[0], c.clip);
            EXPECT_FLOAT_EQ(lastEffectVolume(), c.volume);
        } else {
            EXPECT_TRUE(engine::Audio::startedClips().empty());
        }
        frames(quorvex::SoundManager::REPEAT_GUARD);  // past the sound manager's repeat guard
    }
}

TEST_F(SimpleButtonTest, FollowsItsParentWhileNothingSteps) {
    // At 192 screen pixels to the unit, a button left behind by this move would lie 192 pixels
    // below the pressed point, far beyond its half height of 39.
    view->setLocalPosition({0, 1, -10});
    button->gameObject().setLocalPosition({0.5f, 0, 10});
    // The view moved with the button, so the button is 0.5 units right of
    // the screen's centre: 96 pixels.
    press({320 + 96, 480});
    EXPECT_TRUE(button->isDown());
}

// The list leaves out inactive buttons and unclickable ones, so two of the four remain. Positions
// are screen pixels: the cog at (1, 2) units from the centre is at 320 + 192 and 480 + 384.
TEST_F(SimpleButtonTest, ReportListsActiveClickableButtonsAtTheirScreenCentres) {
    SimpleButton& hidden =
        SimpleButton::create(*view, "pause_menu", "exitButton", {0, -1, 10}, 0, 0);
    SimpleButton& blocked =
        SimpleButton::create(*view, "pause_menu", "restartButton", {0, 1, 10}, 0, 0);
    SimpleButton& cog = SimpleButton::create(*view, "controller", "cogButton", {1, 2, 10}, 0, 0);
    hidden.gameObject().setActive(false);
    blocked.setClickable(false);
    const auto centres = SimpleButton::clickableCentres();
    ASSERT_EQ(centres.size(), 2u);
    EXPECT_EQ(centres.at("resumeButton"), (engine::Vec2{320, 480}));
    EXPECT_EQ(centres.at("cogButton"), (engine::Vec2{320 + 192, 480 + 384}));
    // The text lists buttons by name, not by creation: the cog was made last and comes first.
    EXPECT_EQ(SimpleButton::reportJson(),
              "{\"cogButton\": [512, 864], \"resumeButton\": [320, 480]}");
    // Scripted input that taps a reported centre clicks that button.
    press(centres.at("cogButton"));
    release(centres.at("cogButton"));
    EXPECT_TRUE(cog.isPressed());
    EXPECT_FALSE(button->isPressed());
}

}  // namespace
