/*
 * Follows a rewarded video from the request to its effect on the run, in the game scene. The first
 * fixture replaces the player with a counter and reports reward and close itself, so it controls
 * their order. The second keeps the built-in advert and passes time in frames until its close
 * button is clicked. In both, the reward only raises a flag, and closing the video reads that
 * flag, continues the run or not, and lowers it again.
 */
#include <gtest/gtest.h>

#include "engine/Input.hpp"
#include "engine/Renderer.hpp"
#include "engine/Settings.hpp"
#include "engine/Time.hpp"
#include "game/GameFixture.hpp"
#include "scenes/TransitionController.hpp"
#include "services/AdServiceImplementation.hpp"
#include "services/AdvertService.hpp"
#include "services/GameServices.hpp"
#include "services/PlatformBridge.hpp"
#include "services/VideoAdReward.hpp"
#include "ui/SimpleButton.hpp"

namespace quorvex::test {
namespace {

// The game scene with an advert service whose videos the test plays itself.
class RewardedVideoTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Starting a video now only counts it. Nothing ends it until the test calls reportRewarded
        // or reportClosed.
        AdvertService::setPlayer([this] { ++videosStarted; });
        AdServiceImplementation::Init("test-app-key");
    }

    bool fadingToGame() {
        // The cast gives null when there is no transition or it is of another kind, and the answer
        // is then false.
        auto* fader = dynamic_cast<TransitionController*>(controller().transition.get());
        return fader && fader->transitionPhase == TransitionController::FADING_OUT &&
               fader->nextScene == "game";
    }

    // Both flags are static, so one left raised after a video would carry over into the next.
    void expectFlagsDown() {
        EXPECT_FALSE(PlatformBridge::RewardedAdIsDisplayed);
        EXPECT_FALSE(VideoAdReward::RewardWillBeGiven);
    }

    int videosStarted = 0;
};

TEST_F(RewardedVideoTest, RewardBeforeCloseContinuesTheRun) {
    frames(2);
    ASSERT_TRUE(GameServices::IsRewardedVideoReady());
    engine::Log::Capture log;
    GameServices::ShowRewardedAd();
    EXPECT_EQ(videosStarted, 1);
    EXPECT_TRUE(PlatformBridge::RewardedAdIsDisplayed);
    EXPECT_FALSE(VideoAdReward::RewardWillBeGiven);

    // The reward alone changes nothing in the run: the advert still counts as displayed, and the
    // run continues only at the close.
    AdvertService::reportRewarded();
    EXPECT_TRUE(VideoAdReward::RewardWillBeGiven);
    EXPECT_TRUE(PlatformBridge::RewardedAdIsDisplayed);
    AdvertService::reportClosed();

    EXPECT_TRUE(log.contains("RewardedVideoOnAdClosedEvent: true"));
    EXPECT_TRUE(log.contains("Video watched"));
    EXPECT_TRUE(run().hasWatchedAd);
    EXPECT_TRUE(fadingToGame());
    expectFlagsDown();
}

TEST_F(RewardedVideoTest, CloseBeforeRewardGivesNothing) {
    frames(2);
    engine::Log::Capture log;
    GameServices::ShowRewardedAd();
    AdvertService::reportClosed();
    // A reward reported after the close belongs to no video.
    AdvertService::reportRewarded();
    // A second video is opened to show that the late reward was not kept for it: the flag must
    // still be down, and closing again gives nothing.
    GameServices::ShowRewardedAd();
    EXPECT_FALSE(VideoAdReward::RewardWillBeGiven);
    AdvertService::reportClosed();

    EXPECT_TRUE(log.contains("RewardedVideoOnAdClosedEvent: false"));
    EXPECT_TRUE(log.contains("Video not watched"));
    EXPECT_FALSE(log.contains("Video watched"));
    EXPECT_FALSE(run().hasWatchedAd);
    EXPECT_FALSE(fadingToGame());
    expectFlagsDown();
}

TEST_F(RewardedVideoTest, SimulatorSwitchedOffMeansNoVideoAndAFailedShow) {
    frames(2);
    // The setting is consulted at each question. Switching it to 0 and back to 1 changes the
    // answer with no new Init.
    engine::Settings::setInt(AdvertService::SIMULATOR_KEY, 0);
    EXPECT_FALSE(GameServices::IsRewardedVideoReady());
    engine::Log::Capture log;
    GameServices::ShowRewardedAd();

    EXPECT_EQ(videosStarted, 0);
    // A failed show ends like an unwatched video, so the game gets its answer although no video
    // ever started.
    EXPECT_TRUE(log.contains("RewardedVideoOnAdShowFailedEvent"));
    EXPECT_TRUE(log.contains("Video not watched"));
    EXPECT_FALSE(run().hasWatchedAd);
    EXPECT_FALSE(fadingToGame());
    expectFlagsDown();

    engine::Settings::setInt(AdvertService::SIMULATOR_KEY, 1);
    EXPECT_TRUE(GameServices::IsRewardedVideoReady());
}

// The desktop's own advert: a countdown with a close button over the game.
class AdvertSimulatorTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        AdServiceImplementation::Init("test-app-key");
        frames(2);
    }
    void clickClose() {
        // Looked up once, before the press, because the button may be gone after the click. The
        // lookup throws if no close button is showing.
        const engine::Vec2 at = SimpleButton::clickableCentres().at("closeButton");
        // A click needs two frames, one that sees the press and one that sees the release. Each
        // pass therefore runs a whole frame, from beginFrame to endFrame, around a single event.
        for (auto feed : {engine::Input::pointerPress, engine::Input::pointerRelease}) {
            engine::Input::beginFrame();
            feed(at);
            engine::App::updateFrame(engine::Time::fixedDeltaTime);
            engine::App::finishFrame(engine::Time::fixedDeltaTime);
            engine::Time::endFrame();
        }
    }
    bool fadingToGame() {
        // Looser than the check in the other fixture: the next scene is not compared here.
        auto* fader = dynamic_cast<TransitionController*>(controller().transition.get());
        return fader && fader->transitionPhase == TransitionController::FADING_OUT;
    }
};

TEST_F(AdvertSimulatorTest, ClosingEarlyGivesNothingAndWaitingOutTheCountdownContinues) {
    ASSERT_TRUE(GameServices::IsRewardedVideoReady());
    engine::Log::Capture log;
    GameServices::ShowRewardedAd();
    // At sixty frames a second the countdown takes 300 frames, so 290 leaves it ten short.
    frames(290);  // the click comes before the five seconds are up
    EXPECT_FALSE(VideoAdReward::RewardWillBeGiven);
    clickClose();
    EXPECT_TRUE(log.contains("RewardedVideoOnAdClosedEvent: false"));
    EXPECT_FALSE(run().hasWatchedAd);
    EXPECT_FALSE(PlatformBridge::RewardedAdIsDisplayed);
    EXPECT_FALSE(SimpleButton::clickableCentres().contains("closeButton")) << "the advert is gone";

    GameServices::ShowRewardedAd();
    frames(90);
    // For a person to look at: the advert over the game, three seconds to go.
    engine::Renderer::draw();
    const auto dir = std::filesystem::path(QUORVEX_BINARY_DIR) / "test-output";
    // Does nothing if the folder is already there; otherwise the picture would have nowhere to go.
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(engine::Renderer::writePng(dir / "advert.png"));
    // Together with the 90 frames above this makes 300, the full five seconds, so the reward is
    // now due.
    frames(210);
    EXPECT_TRUE(VideoAdReward::RewardWillBeGiven);
    EXPECT_TRUE(PlatformBridge::RewardedAdIsDisplayed) << "until the viewer closes it";
    clickClose();
    EXPECT_TRUE(run().hasWatchedAd);
    EXPECT_TRUE(fadingToGame());
    // Closing uses up the reward, so the flag is down again although the run has continued.
    EXPECT_FALSE(VideoAdReward::RewardWillBeGiven);
    EXPECT_FALSE(PlatformBridge::RewardedAdIsDisplayed);
}

}  // namespace
}  // namespace quorvex::test
