#include <gtest/gtest.h>

#include "engine/Settings.hpp"
#include "game/GameFixture.hpp"
#include "scenes/TransitionController.hpp"
#include "services/AdServiceImplementation.hpp"
#include "services/AdvertService.hpp"
#include "services/GameServices.hpp"
#include "services/PlatformBridge.hpp"
#include "services/VideoAdReward.hpp"

namespace quorvex::test {
namespace {

// The game scene with an advert service whose videos the test plays itself.
class RewardedVideoTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        AdvertService::setPlayer([this] { ++videosStarted; });
        AdServiceImplementation::Init("test-app-key");
    }

    bool fadingToGame() {
        auto* fader = dynamic_cast<TransitionController*>(controller().transition.get());
        return fader && fader->transitionPhase == TransitionController::FADING_OUT &&
               fader->nextScene == "game";
    }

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
    engine::Settings::setInt(AdvertService::SIMULATOR_KEY, 0);
    EXPECT_FALSE(GameServices::IsRewardedVideoReady());
    engine::Log::Capture log;
    GameServices::ShowRewardedAd();

    EXPECT_EQ(videosStarted, 0);
    EXPECT_TRUE(log.contains("RewardedVideoOnAdShowFailedEvent"));
    EXPECT_TRUE(log.contains("Video not watched"));
    EXPECT_FALSE(run().hasWatchedAd);
    EXPECT_FALSE(fadingToGame());
    expectFlagsDown();

    engine::Settings::setInt(AdvertService::SIMULATOR_KEY, 1);
    EXPECT_TRUE(GameServices::IsRewardedVideoReady());
}

}  // namespace
}  // namespace quorvex::test
