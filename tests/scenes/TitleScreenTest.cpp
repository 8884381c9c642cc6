/*
 * Clicks, presses and keys are played against the real title scene, then its objects are read back
 * for layout, popup state and fades. Tests begin with title(), which loads the scene and lets its
 * opening fade pass. Controls are found by object name, while the scene's own fields are reached
 * through TitleScreen::instance. Frames have to run between an input and the checks on anything
 * that moves or closes.
 */
#include <gtest/gtest.h>

#include "engine/Camera.hpp"
#include "engine/Resources.hpp"
#include "engine/SpriteRenderer.hpp"
#include "game/Persistent.hpp"
#include "scenes/MenuGame.hpp"
#include "scenes/TitleScreen.hpp"
#include "ui/InGamePopup.hpp"
#include "ui/ServiceOverlay.hpp"

namespace quorvex::test {
namespace {

class TitleScreenTest : public MenuGame {
protected:
    // The title, shown and past its opening fade.
    TitleScreen& title(int width = 640, int height = 960) {
        start("title_screen", width, height);
        // A scene opens black and clears in ten frames, so twelve leave the overlay gone.
        frames(12);
        // ASSERT macros compile only in functions returning void, hence EXPECT here.
        EXPECT_TRUE(TitleScreen::instance);
        return *TitleScreen::instance;
    }
    // Reads through the title's instance, so ask while the title is still loaded, before the fade
    // has run out.
    static bool fadingToGame() { return fadingTo(TitleScreen::instance->transition.get(), "game"); }
};

TEST_F(TitleScreenTest, TheLayoutFollowsTheScreensShape) {
    const struct {
        int width, height;
        // The view is half the visible height: height / width / 1.5 * 2.5, so 720x1280 gives 1.778
        // / 1.5 * 2.5 = 2.963. The illustration drops by what the view gains over 2.5: 0.133 -
        // 0.463 = -0.330.
        float view, logoY, illustrationY;
        const char* illustration;
    } cases[] = {
        {640, 960, 2.5f, 1.061f, 0.133f, "title_screen.illustrationNormal"},
        {720, 1280, 2.963f, 1.288f, -0.330f, "title_screen.illustrationNormal"},
        {1080, 2340, 3.611f, 1.606f, -0.978f, "title_screen.illustrationExtended"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        TitleScreen& t = title(c.width, c.height);
        EXPECT_NEAR(engine::Camera::main()->orthographicSize, c.view, 0.001f);
        EXPECT_NEAR(t.logo->localPosition().y, c.logoY, 0.001f);
        EXPECT_NEAR(t.illustration->localPosition().y, c.illustrationY, 0.001f);
        EXPECT_EQ(t.illustration->get<engine::SpriteRenderer>()->sprite(),
                  engine::Resources::sprite(c.illustration));
        // The play button keeps its distance from the bottom edge.
        EXPECT_NEAR(t.playButton->localPosition().y + c.view, -2.0f + 2.5f, 0.001f);
    }
}

TEST_F(TitleScreenTest, SettingsDisablePlayUntilTheCogClosesThem) {
    TitleScreen& t = title();
    ASSERT_TRUE(clickable("playButton"));
    click(centre("cogButton"));
    frames(40);
    EXPECT_EQ(t.inGamePopup->getCurrentPanelId(), InGamePopup::SETTINGS);
    EXPECT_FALSE(clickable("playButton"));
    EXPECT_FALSE(clickable("optionsButton"));
    // The cog stays clickable while settings are open, unlike play and options, and the same
    // button closes them.
    click(centre("cogButton"));
    frames(40);
    EXPECT_FALSE(t.inGamePopup->isOpen());
    EXPECT_TRUE(clickable("playButton"));
    click(centre("playButton"));
    EXPECT_TRUE(fadingToGame());
}

TEST_F(TitleScreenTest, APressBegunOnAnotherControlDoesNotPlay) {
    title();
    // Taken before any press, so every drag and the last click end on the same point.
    const engine::Vec2 play = centre("playButton");
    for (const char* other : {"optionsButton", "cogButton"}) {
        SCOPED_TRACE(other);
        press(centre(other));
        move(play);
        release(play);
        frames(1);
        EXPECT_FALSE(fadingToGame());
    }
    // A whole click at that point does play, which shows the drags above failed for where they
    // began and not for a wrong position.
    click(play);
    EXPECT_TRUE(fadingToGame()) << "a press that begins on play counts";
}

TEST_F(TitleScreenTest, PlayResetsTheRunAndStartsTheGame) {
    title();
    click(centre("playButton"));
    ASSERT_TRUE(fadingToGame());
    // From clear, the overlay needs ten frames to turn black, and the next scene replaces this one
    // at the end of the last.
    frames(10);
    EXPECT_EQ(engine::Scenes::current(), "game");
    ASSERT_TRUE(Persistent::instance);
    EXPECT_EQ(Persistent::instance->score, 0);
}

TEST_F(TitleScreenTest, TheFoldOutSlidesTheServiceButtonsOut35PixelsApart) {
    TitleScreen& t = title();
    EXPECT_FALSE(clickable("gameServicesButton0"));
    click(centre("optionsButton"));
    frames(10);
    EXPECT_FLOAT_EQ(t.optionsOpenFactor, 1);
    // Button 0 is expected 105 below this y value, button 1 210 and button 2 315.
    const float top = centre("optionsButton").y;
    // 35 art pixels are 105 screen pixels at 640 by 960.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(centre("gameServicesButton" + std::to_string(i)).y, top - 105.0f * (i + 1),
                    0.5f);
    click(centre("optionsButton"));
    frames(10);
    EXPECT_FALSE(clickable("gameServicesButton0"));
}

TEST_F(TitleScreenTest, EscapeAsksWhetherToLeaveAndNoKeepsTheTitle) {
    title();
    key(engine::Key::Escape);
    ASSERT_TRUE(ServiceOverlay::current());
    EXPECT_FALSE(clickable("playButton")) << "the question takes every press";
    click(centre("noButton"));
    // The answer is given a frame to take the question down before the title is checked.
    frames(1);
    EXPECT_FALSE(ServiceOverlay::current());
    EXPECT_TRUE(clickable("playButton"));
}

}  // namespace
}  // namespace quorvex::test
