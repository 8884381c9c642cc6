// The swipe tutorial's hand: the slide, the cycle of the three swipes, the
// trail marks and when it hides.
#include <gtest/gtest.h>

#include <string>

#include "engine/Camera.hpp"
#include "engine/Settings.hpp"
#include "engine/SpriteRenderer.hpp"
#include "game/GameController.hpp"
#include "game/GameFixture.hpp"
#include "game/Persistent.hpp"
#include "player/Templates.hpp"
#include "player/Tutorial.hpp"
#include "scenes/SceneFixture.hpp"

namespace quorvex::test {
namespace {

constexpr float PIXEL = 1.0f / 64;
// Steps, as the phases hand over within a step: the long wait's last step
// shows the first hand frame; the slide starts in the step that shows the
// last, and its last step is the first pause step.
constexpr int LONG_WAIT = 159;
constexpr int SLIDE_STARTS = 5;  // after the first hand frame
constexpr int SLIDE = 42;
// The 80 steps are 5 until the slide, 42 of slide and 33 left over. The first hand frames of the
// three swipes thus fall on steps 159, 239 and 319.
constexpr int PHASE = 80;  // from one swipe's first hand frame to the next one's

class TutorialTest : public testing_support::SceneFixture {
protected:
    // The templates have to be registered before the hand is instantiated from one. The hand is a
    // child of the camera object, so START and the positions read below are in the camera's space.
    void SetUp() override {
        SceneFixture::SetUp();
        GameController::progress = {};
        registerPlayerTemplates();
        run = &world.create("persistent").add<Persistent>();
        Persistent::instance.reset(run);
        view = &world.create("Main Camera");
        view->add<engine::Camera>();
        tutorial = engine::Templates::instantiate(Tutorial::TEMPLATE, START, view)->get<Tutorial>();
    }
    float x() const { return tutorial->gameObject().localPosition().x; }
    float y() const { return tutorial->gameObject().localPosition().y; }
    bool handShown() const { return tutorial->spriteRenderer->enabled(); }
    static void allSwiped() {
        GameController::hasSwipedUp = GameController::hasSwipedLeft =
            GameController::hasSwipedRight = 1;
    }

    static constexpr engine::Vec3 START{0.75f, -0.9f, 1};
    Persistent* run = nullptr;
    engine::GameObject* view = nullptr;
    Tutorial* tutorial = nullptr;
};

TEST_F(TutorialTest, ASlideCoversAboutNinetyEightPixelsInFortyTwoStepsWithAMarkEveryEighteen) {
    frames(LONG_WAIT - 1);
    EXPECT_FALSE(handShown());
    frames(1);
    EXPECT_TRUE(handShown());
    EXPECT_EQ(tutorial->spriteRenderer->sprite(), tutorial->handSprites[0]);
    // Step 163, the last before the slide. moveTimer is 0 while no slide runs.
    frames(SLIDE_STARTS - 1);
    EXPECT_EQ(tutorial->moveTimer, 0);
    EXPECT_FLOAT_EQ(x(), START.x);
    EXPECT_EQ(tutorial->phase, Tutorial::MOVE_LEFT);
    frames(1);
    EXPECT_EQ(tutorial->spriteRenderer->sprite(), tutorial->handSprites[5]) << "solid";
    EXPECT_EQ(tutorial->moveTimer, 2) << "the first slide step";

    // The slide's 42 steps are 164 to 205; this stops at 204, one short of the end.
    frames(SLIDE - 2);
    EXPECT_GT(tutorial->moveTimer, 0) << "still sliding";
    frames(1);
    EXPECT_EQ(tutorial->moveTimer, 0);
    EXPECT_EQ(tutorial->pauseTimer, 2);
    EXPECT_NEAR((START.x - x()) / PIXEL, 98.2f, 0.1f);
    EXPECT_FLOAT_EQ(y(), START.y);
    // Marks at 0, 18, 36, 54, 72 and 90 pixels, mirrored for a leftward swipe,
    // in the view's space.
    EXPECT_EQ(tutorial->nTrianglesInLine, 6);
    // nTrianglesInLine counts the marks placed in this slide; the next would be due at 108 pixels,
    // beyond the 98.2 covered. `triangles` holds those still on show, so it may be shorter.
    for (const auto& mark : tutorial->triangles) {
        EXPECT_EQ(mark.obj->parent(), view);
        EXPECT_LT(mark.obj->localScale().x, 0);
    }
}

TEST_F(TutorialTest, TheCycleGoesLeftRightUpThenBackToItsStartForTheLongWait) {
    // Ends on step 210, five after the slide's last step at 205.
    frames(LONG_WAIT + SLIDE_STARTS + SLIDE - 1 + 5);
    EXPECT_TRUE(handShown()) << "pause step 7: the faintest frame";
    frames(1);
    EXPECT_FALSE(handShown());
    // Step 238, one before the next hand frame: the phase has already moved on and the hand stands
    // where the rightward swipe begins.
    frames(PHASE - SLIDE_STARTS - SLIDE - 6);
    EXPECT_EQ(tutorial->phase, Tutorial::MOVE_RIGHT);
    EXPECT_TRUE(tutorial->triangles.empty()) << "the marks are gone before the next swipe";
    const float afterLeft = x();
    frames(PHASE);
    EXPECT_NEAR((x() - afterLeft) / PIXEL, 98.2f - 40, 0.1f) << "right, then 40 left";
    EXPECT_EQ(tutorial->phase, Tutorial::MOVE_UP);
    const float beforeUp = y();
    // Steps 319 to 365 take in the whole upward slide, and the 33 after them end at 398 with the
    // hand back at START. From there the long wait counts as it does from the beginning, so the
    // hand shows again 159 steps later.
    frames(SLIDE_STARTS + SLIDE);
    EXPECT_NEAR((y() - beforeUp) / PIXEL, 98.2f, 0.1f);
    frames(PHASE - SLIDE_STARTS - SLIDE);
    EXPECT_EQ(tutorial->phase, Tutorial::MOVE_LEFT);
    EXPECT_FLOAT_EQ(x(), START.x);
    EXPECT_FLOAT_EQ(y(), START.y);
    EXPECT_EQ(tutorial->longPauseTimer, 1);
    frames(LONG_WAIT);
    EXPECT_EQ(tutorial->appearTimer, 2) << "the next cycle";
}

TEST_F(TutorialTest, AMarkShowsItsSeventeenFramesOverSeventeenStepsAndGoesOnTheNext) {
    // Step 164 is the slide's first and places the mark at 0 pixels. The loop looks before it
    // steps, so sprite 0 is read on step 164 and sprite 16 on step 180.
    frames(LONG_WAIT + SLIDE_STARTS);
    ASSERT_EQ(tutorial->triangles.size(), 1u);
    // Held apart from the list, since the mark leaves it when its frames run out.
    const engine::Ref<engine::GameObject> mark = tutorial->triangles[0].obj;
    const auto shown = [&] { return mark->get<engine::SpriteRenderer>()->sprite(); };
    for (std::size_t frame = 0; frame < 17; ++frame) {
        EXPECT_EQ(shown(), tutorial->triangleHorizontalSprites[frame]) << frame;
        frames(1);
    }
    // Kept switched off for a later place, so the step makes no objects.
    EXPECT_FALSE(mark && mark->activeInHierarchy()) << "off the screen on the 18th step";
    EXPECT_EQ(tutorial->triangles.size(), 1u) << "the one left at 18 pixels";

    // From step 181, another 143 lead to 324, five after the third swipe's first hand frame at
    // 319.
    frames(2 * PHASE - 17);  // to the upward slide's first step
    ASSERT_EQ(tutorial->phase, Tutorial::MOVE_UP);
    ASSERT_EQ(tutorial->triangles.size(), 1u);
    EXPECT_EQ(tutorial->triangles[0].obj->get<engine::SpriteRenderer>()->sprite(),
              tutorial->triangleVerticalSprites[0]);
}

// The left and right swipes are set in each case; the score and the upward swipe are what vary.
struct HideCase {
    const char* name;
    int score;
    bool swipedUp;
    bool hidden;
};

class HidesAfterASlide : public TutorialTest, public ::testing::WithParamInterface<HideCase> {};

// The flags are all set during the slide; only the pause, which begins in
// the slide's last step, looks.
TEST_P(HidesAfterASlide, WithAScoreAndAllThreeSwipes) {
    const HideCase& k = GetParam();
    run->score = k.score;
    // Step 174, the slide's 11th. Another 30 reach 204, the last step before the pause begins, and
    // one more lets it look.
    frames(LONG_WAIT + SLIDE_STARTS + 10);
    allSwiped();
    GameController::hasSwipedUp = k.swipedUp ? 1 : 0;
    frames(SLIDE - 12);
    EXPECT_TRUE(tutorial->gameObject().activeSelf()) << "not during the slide";
    frames(1);
    EXPECT_EQ(tutorial->gameObject().activeSelf(), !k.hidden);
    // The marks hang from the camera object and not from the hand, so hiding the hand does not
    // take them along; they have to be switched off as well.
    for (const auto& mark : tutorial->triangles) EXPECT_EQ(mark.obj->activeSelf(), !k.hidden);
}

// Hiding needs both a score above 0 and all three swipes: a score of 3 without an upward swipe
// keeps the hand.
INSTANTIATE_TEST_SUITE_P(Players, HidesAfterASlide,
                         ::testing::Values(HideCase{"ScoredAndSwipedAll", 1, true, true},
                                           HideCase{"NotScoredYet", 0, true, false},
                                           HideCase{"NeverSwipedUp", 3, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class TutorialInTheGame : public GameFixture {
protected:
    // Looked up through the controller on each call, so after a reload it gives the new scene's
    // hand.
    engine::GameObject& hand() { return *controller().tutorial; }
};

TEST_F(TutorialInTheGame, IsShownToANewPlayerAndHiddenAtOnceInAContinuedRunOfAPlayerWhoSwipedAll) {
    frames(2);
    EXPECT_TRUE(hand().activeSelf());
    EXPECT_EQ(hand().parent(), controller().camera.get());
    run().score = 4;
    reloadScene();
    frames(1);
    EXPECT_TRUE(hand().activeSelf()) << "no swipes yet";
    GameController::hasSwipedUp = GameController::hasSwipedLeft = GameController::hasSwipedRight =
        1;
    // Written to the settings as well as to the static flags, so a scene start that reads the
    // store finds the same values.
    engine::Settings::setInt("has swiped up", 1);
    engine::Settings::setInt("has swiped left", 1);
    engine::Settings::setInt("has swiped right", 1);
    reloadScene();
    // One frame is enough here, where the cases above wait for a slide to end.
    frames(1);
    EXPECT_FALSE(hand().activeSelf());
}

}  // namespace
}  // namespace quorvex::test
