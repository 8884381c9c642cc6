// Scene fades on real objects: every scene opens black and clears in ten
// frames, fadeIn darkens from wherever the overlay is and loads the next
// scene when black, at once or in the background behind a loading picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "SceneFixture.hpp"
#include "engine/Camera.hpp"
#include "engine/GameObject.hpp"
#include "engine/SpriteRenderer.hpp"
#include "scenes/TransitionController.hpp"

namespace {

using quorvex::TransitionController;

struct TransitionTest : testing_support::SceneFixture {
    int nextBuilds = 0;
    engine::Ref<TransitionController> transition;

    void SetUp() override {
        SceneFixture::SetUp();
        engine::Scenes::add("start", [this] {
            engine::GameObject* o = engine::Templates::instantiate(TransitionController::TEMPLATE);
            transition.reset(o ? o->get<TransitionController>() : nullptr);
        });
        engine::Scenes::add("next", [this] { ++nextBuilds; });
        engine::Scenes::loadNow("start");
        ASSERT_TRUE(transition);
        engine::Time::setTimeScale(0);  // fades count frames, not game time
    }
    float alpha() const { return transition->spriteRenderer->color().a; }
    // Frames until the updates of one ask for a scene load (at most
    // `limit`); that frame is left open, for endFrame().
    int framesUntilLoadAsked(int limit) {
        for (int n = 1; n <= limit; ++n) {
            runUpdates();
            if (engine::Scenes::isLoading()) return n;
            endFrame();
        }
        return -1;
    }
};

TEST_F(TransitionTest, EverySceneOpensBlackAndIsClearAfterTenFrames) {
    const engine::SpriteRenderer* overlay = transition->spriteRenderer;
    ASSERT_TRUE(overlay);
    ASSERT_TRUE(overlay->sprite());
    EXPECT_EQ(overlay->sprite()->name, TransitionController::OVERLAY_SPRITE);
    EXPECT_EQ(overlay->sortingLayer(), TransitionController::OVERLAY_SORTING_LAYER);
    EXPECT_EQ(overlay->color(), (engine::Color{0, 0, 0, 1}));
    // 640 / 64 by 960 / 64 units: far larger than the five-unit view.
    EXPECT_EQ(transition->gameObject().localScale(), (engine::Vec3{10, 15, 0}));

    for (int k = 1; k <= 9; ++k) {
        frame();
        EXPECT_NEAR(alpha(), 1 - 0.1f * k, 1e-5f) << "frame " << k;
        EXPECT_TRUE(transition->gameObject().activeSelf());
    }
    frame();
    EXPECT_FLOAT_EQ(transition->opacity, 0);
    EXPECT_FALSE(transition->gameObject().activeSelf());
    EXPECT_FALSE(engine::Scenes::isLoading());
}

TEST_F(TransitionTest, TheOverlaySpansThreeViewsOnEveryShape) {
    struct Case {
        int width, height;
        float scaleX, scaleY;  // units: the overlay's art is one unit square
    };
    // Three views each way. A portrait view is always 10/3 units wide; its
    // height is twice (height / width) / 1.5 * 2.5. 900x600 is wider than 3:4,
    // so the game lays out on 450x600 between bars.
    for (const Case& c : {Case{640, 960, 10, 15}, Case{1080, 2340, 10, 21.66667f},
                          Case{1440, 3200, 10, 22.22222f}, Case{900, 600, 10, 13.33333f}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::Renderer::close();
        ASSERT_TRUE(engine::Renderer::openHeadless(c.width, c.height));
        engine::Scenes::loadNow("start");
        ASSERT_TRUE(transition);
        const auto expectScale = [&](const char* when) {
            const engine::Vec3 scale = transition->gameObject().localScale();
            EXPECT_NEAR(scale.x, c.scaleX, 1e-4f) << when;
            EXPECT_NEAR(scale.y, c.scaleY, 1e-4f) << when;
        };
        expectScale("on creation");
        transition->gameObject().setLocalScale({1, 1, 1});
        transition->fadeIn("next");
        expectScale("on a fade");
    }
}

TEST_F(TransitionTest, FromClearTheLoadIsAskedInTheFrameTheOverlayTurnsBlack) {
    engine::GameObject& cam = world.create("camera");
    cam.setLocalPosition({3, -4, -10});
    cam.add<engine::Camera>();
    frames(10);
    transition->fadeIn("next");
    EXPECT_TRUE(transition->gameObject().activeSelf());
    EXPECT_EQ(transition->gameObject().position(), (engine::Vec3{3, -4, 0}));
    ASSERT_EQ(framesUntilLoadAsked(20), 10);
    EXPECT_FLOAT_EQ(transition->opacity, 1);
    EXPECT_EQ(nextBuilds, 0);
    endFrame();  // the load comes at the end of that frame and replaces the scene
    EXPECT_EQ(nextBuilds, 1);
    EXPECT_EQ(engine::Scenes::current(), "next");
    EXPECT_FALSE(transition);
}

TEST_F(TransitionTest, AFadeInDuringTheOpeningReversesFromTheCurrentOpacity) {
    engine::Scenes::add(std::string(TransitionController::GAME), [] {});
    frames(3);
    transition->fadeIn(TransitionController::GAME);
    transition->fadeIn("next");  // a second call only changes the scene
    frame();
    EXPECT_NEAR(alpha(), 0.8f, 1e-5f);
    ASSERT_EQ(framesUntilLoadAsked(20), 2);
    EXPECT_FLOAT_EQ(alpha(), 1);
    endFrame();
    EXPECT_EQ(nextBuilds, 1);
}

TEST_F(TransitionTest, ALoadingAnimationAlternatesAndTheBackgroundLoadStartsOnce) {
    engine::GameObject* anim =
        engine::Templates::instantiate(TransitionController::LOADING_TEMPLATE);
    ASSERT_TRUE(anim);
    EXPECT_FALSE(anim->activeSelf());
    transition->loadingAnim = anim;
    transition->loadingSprites =
        engine::Resources::frameList(TransitionController::LOADING_SPRITES);
    ASSERT_EQ(transition->loadingSprites.size(), 2u);
    const auto shown = [&] { return anim->get<engine::SpriteRenderer>()->sprite(); };

    frames(7);
    EXPECT_EQ(shown(), transition->loadingSprites[0]);
    frame();
    EXPECT_EQ(shown(), transition->loadingSprites[1]);
    frames(2);  // clear: the controller rests, and so does its count
    EXPECT_FALSE(transition->gameObject().activeSelf());
    frames(20);
    EXPECT_EQ(transition->timer, 10);

    transition->fadeIn("next");
    frames(5);
    EXPECT_EQ(shown(), transition->loadingSprites[1]);
    frame();
    EXPECT_EQ(shown(), transition->loadingSprites[0]);
    EXPECT_FALSE(transition->hasCalledCoroutine);
    ASSERT_EQ(framesUntilLoadAsked(20), 4);
    EXPECT_TRUE(anim->activeSelf());
    EXPECT_TRUE(transition->hasCalledCoroutine);
    endFrame();
    // The scene keeps running black while the load completes; started again
    // every frame it would never finish.
    for (int k = 1; k < engine::Scenes::backgroundFrames; ++k) {
        frame();
        EXPECT_EQ(nextBuilds, 0);
        EXPECT_FLOAT_EQ(alpha(), 1);
    }
    frame();
    EXPECT_EQ(nextBuilds, 1);
    EXPECT_EQ(engine::Scenes::current(), "next");
}

// A scene nobody registered is refused at once: no fade to a black screen
// that would never lift.
TEST_F(TransitionTest, AFadeToAnUnknownSceneIsOneLogLineAndNoFade) {
    frames(10);
    engine::Log::Capture log;
    transition->fadeIn("nowhere");
    frames(20);
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "missing scene nowhere"), 1);
    EXPECT_FALSE(transition->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(transition->opacity, 0);
    EXPECT_EQ(engine::Scenes::current(), "start");

    transition->fadeIn("next");  // a fade begun is not turned by a wrong name either
    transition->fadeIn("nowhere");
    ASSERT_EQ(framesUntilLoadAsked(20), 10);
    endFrame();
    EXPECT_EQ(nextBuilds, 1);
}

}  // namespace
