/*
 * Steps the popup frame by frame and checks its slide, its panel and its hold on the game's time.
 * open() attaches a panel and starts the frame down from y = 8, and time stops only on arrival at
 * 0. close() releases time at once, but the panel stays attached until the frame is back at 8. The
 * cases in between, such as opening during a close or closing during an opening, must never leave
 * two panels or a leftover one.
 */
#include <gtest/gtest.h>

#include "engine/Camera.hpp"
#include "engine/Renderer.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/Templates.hpp"
#include "engine/Time.hpp"
#include "ui/InGamePopup.hpp"
#include "ui/UiFixture.hpp"

namespace {

using quorvex::InGamePopup;

// A popup under the view whose score and character panels are empty stand-ins.
struct InGamePopupTest : testing_support::UiFixture {
    InGamePopup* popup = nullptr;

    void SetUp() override {
        UiFixture::SetUp();
        // The popup finds a panel by its template's name. Empty templates are enough for open() to
        // attach something, and keep the panels' own behaviour out of these tests.
        for (auto name : {InGamePopup::SCORE_PANEL, InGamePopup::CHARACTER_PANEL})
            engine::Templates::add(std::string(name), [](engine::GameObject&) {});
        popup = &InGamePopup::create(*view);
    }
    engine::GameObject& frameObject() const { return popup->gameObject(); }
    int panelsAttached() const {
        int n = 0;
        // A destroyed panel can still be among the children for a while, so it is left out of the
        // count.
        for (engine::GameObject* c : frameObject().children()) n += c->isDestroyed() ? 0 : 1;
        return n;
    }
    // Frames until the popup's current slide arrives, at most `limit`.
    int framesToArrive(float target, int limit = 100) {
        for (int n = 1; n <= limit; ++n) {
            frame();
            // An exact comparison works because the popup sets yPos to the target itself once it
            // is close enough.
            if (popup->yPos == target) return n;
        }
        return -1;
    }
};

TEST_F(InGamePopupTest, StartsHiddenAboveTheViewWithTheDarkLayerCoveringTheScreen) {
    EXPECT_FALSE(frameObject().activeSelf());
    EXPECT_EQ(frameObject().localPosition(), (engine::Vec3{0, 8, 10}));
    engine::GameObject* dark = popup->darkBackground.get();
    ASSERT_NE(dark, nullptr);
    EXPECT_FALSE(dark->activeSelf());
    // 640 by 960 pixels over 64: 10 by 15 units, far more than the 10/3 by 5 in view.
    EXPECT_EQ(dark->localScale(), (engine::Vec3{10, 15, 0}));
    // The layer is pure black at 70 percent opacity, so the game stays faintly visible behind the
    // popup.
    const engine::Color tint = dark->get<engine::SpriteRenderer>()->color();
    EXPECT_EQ(tint.r + tint.g + tint.b, 0);
    EXPECT_FLOAT_EQ(tint.a, 0.7f);
    EXPECT_FALSE(popup->isOpen());
    EXPECT_EQ(popup->getCurrentPanelId(), InGamePopup::NONE);
}

TEST_F(InGamePopupTest, OpeningSlidesDownAtMostPointSixPerFrameThenFreezesTime) {
    popup->open(InGamePopup::SCORE);
    EXPECT_TRUE(frameObject().activeSelf());
    EXPECT_TRUE(popup->isOpen());
    EXPECT_EQ(popup->getCurrentPanelId(), InGamePopup::SCORE);
    EXPECT_EQ(panelsAttached(), 1);
    // Eight units down: nine capped frames (8 -> 2.6), then a fifth of the
    // remaining way each frame until within one pixel.
    for (int i = 1; i <= 9; ++i) {
        frame();
        EXPECT_NEAR(popup->yPos, 8 - 0.6f * i, 1e-4f) << "frame " << i;
        EXPECT_EQ(engine::Time::timeScale(), 1) << "time runs while the frame slides";
    }
    frame();
    EXPECT_NEAR(popup->yPos, 2.08f, 1e-4f);
    // From 2.08 each frame keeps four fifths of the way. After 22 frames 0.0153 is left, less than
    // a pixel (1/64 = 0.0156), and yPos becomes 0. With the ten frames before, that makes 32.
    EXPECT_EQ(framesToArrive(0), 22) << "arrives in the 32nd frame after opening";
    EXPECT_EQ(frameObject().localPosition(), (engine::Vec3{0, 0, 10}));
    EXPECT_EQ(engine::Time::timeScale(), 0);
    // Something else changing the time scale must not set the game going behind an open popup, so
    // the popup writes 0 again in the next frame.
    engine::Time::setTimeScale(1.2f);
    frame();
    EXPECT_EQ(engine::Time::timeScale(), 0) << "an open popup keeps time frozen";
}

TEST_F(InGamePopupTest, ClosingRestoresTimeAtOnceAndDropsThePanelOutOfView) {
    popup->open(InGamePopup::SCORE);
    framesToArrive(0);
    popup->close();
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(popup->isOpen());
    frame();
    EXPECT_NEAR(popup->yPos, 0.45f, 1e-4f) << "at most 0.45 units a frame up";
    EXPECT_EQ(framesToArrive(8), 34);
    // The panel's id lasts until the frame has arrived at the top, while isOpen() is already false
    // from the call to close().
    EXPECT_EQ(popup->getCurrentPanelId(), InGamePopup::NONE);
    EXPECT_FALSE(frameObject().activeSelf());
    frame();
    EXPECT_EQ(panelsAttached(), 0);
    // Arrival comes 1 + 34 = 35 frames after close(), and the counter stands one higher. It keeps
    // that value, which lets the next check see that a second close() starts nothing.
    EXPECT_EQ(popup->closeTimer, 36) << "a completed close keeps its count";
    popup->close();
    EXPECT_EQ(popup->closeTimer, 36) << "closing a closed popup is ignored";
}

// While the popup is open, another open() is ignored, even for a different panel. Changing panels
// is the work of switchPanel().
TEST_F(InGamePopupTest, OpenTwiceAttachesOnePanel) {
    popup->open(InGamePopup::SCORE);
    frame();
    popup->open(InGamePopup::CHARACTER);
    frame();
    EXPECT_EQ(panelsAttached(), 1);
    EXPECT_EQ(popup->getCurrentPanelId(), InGamePopup::SCORE);
}

TEST_F(InGamePopupTest, OpenedWhileClosingShowsOnlyTheNewPanel) {
    popup->open(InGamePopup::SCORE);
    framesToArrive(0);
    popup->close();
    frames(3);
    ASSERT_EQ(panelsAttached(), 1) << "a closing frame still shows its panel";
    // The old panel has to go within this call. Otherwise two panels would share the frame, and
    // the first would be left behind after the close.
    popup->open(InGamePopup::CHARACTER);
    EXPECT_EQ(panelsAttached(), 1);
    EXPECT_EQ(popup->getCurrentPanelId(), InGamePopup::CHARACTER);
    framesToArrive(0);
    EXPECT_EQ(panelsAttached(), 1);
    popup->close();
    framesToArrive(8);
    frame();
    EXPECT_EQ(panelsAttached(), 0) << "no panel is left behind a full close";
}

// After three frames the popup is at 8 - 3 * 0.6 = 6.2 and turns round from there, without first
// going down to 0.
TEST_F(InGamePopupTest, ClosedWhileOpeningHeadsBackUpWithItsPanel) {
    popup->open(InGamePopup::SCORE);
    frames(3);
    const float y = popup->yPos;
    popup->close();
    frame();
    EXPECT_GT(popup->yPos, y);
    EXPECT_EQ(popup->getCurrentPanelId(), InGamePopup::SCORE);
    EXPECT_EQ(panelsAttached(), 1);
    framesToArrive(8);
    frame();
    EXPECT_EQ(panelsAttached(), 0);
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(InGamePopupTest, SwitchPanelReplacesThePanelAndPopsTheFrame) {
    popup->open(InGamePopup::SCORE);
    framesToArrive(0);
    engine::GameObject* first = popup->currentPanel.get();
    popup->switchPanel(InGamePopup::CHARACTER);
    EXPECT_EQ(popup->getCurrentPanelId(), InGamePopup::CHARACTER);
    EXPECT_TRUE(first->isDestroyed());
    EXPECT_FLOAT_EQ(frameObject().localScale().x, 1.04f);
    // The frame jumps to 1.04 and loses 0.013 a frame. The fourth step would give 0.988, so it
    // stops at 1.
    const float expected[] = {1.027f, 1.014f, 1.001f, 1};
    for (float s : expected) {
        frame();
        EXPECT_NEAR(frameObject().localScale().x, s, 1e-5f);
        EXPECT_EQ(frameObject().localScale().x, frameObject().localScale().y);
    }
    EXPECT_EQ(panelsAttached(), 1);
    EXPECT_EQ(popup->currentPanel->name(), InGamePopup::CHARACTER_PANEL);
}

// open() takes on the id even though nothing could be attached, whereas switchPanel() with such an
// id keeps the old panel and its id.
TEST_F(InGamePopupTest, PanelWithoutTemplateAttachesNothingButKeepsItsId) {
    engine::Log::Capture log;
    constexpr auto unused = static_cast<InGamePopup::POPUP_ID>(4);  // no panel has this id
    popup->open(unused);
    EXPECT_EQ(popup->getCurrentPanelId(), unused);
    EXPECT_EQ(panelsAttached(), 0);
    EXPECT_TRUE(log.contains("popup: no panel template for id 4"));
}

TEST_F(InGamePopupTest, OnAViewShorterThanTheFrameTheFrameShrinksToFit) {
    EXPECT_EQ(popup->fitScale, 1) << "the reference screen shows the whole frame";
    // A view 10/3 units wide and 2.22 tall, shorter than any the game shows.
    engine::Renderer::close();
    ASSERT_TRUE(engine::Renderer::openHeadless(900, 600));
    view->get<engine::Camera>()->orthographicSize = 2.5f * 600 / 900 / 1.5f;
    InGamePopup& wide = InGamePopup::create(*view);
    const float frameHeight = 264.0f / 64;
    // The frame is 4.125 units high and gets a margin of 0.2, so a view of 2.22 units gives a
    // scale of about 0.514. The pop multiplies this scale and settles back to it, not to 1.
    EXPECT_NEAR(wide.fitScale * (frameHeight + 0.2f), 2 * 2.5f * 600 / 900 / 1.5f, 1e-4f);
    wide.open(InGamePopup::SCORE);
    wide.switchPanel(InGamePopup::CHARACTER);
    EXPECT_NEAR(wide.gameObject().localScale().x, 1.04f * wide.fitScale, 1e-5f);
    frames(4);
    EXPECT_NEAR(wide.gameObject().localScale().y, wide.fitScale, 1e-6f);
}

}  // namespace
