/*
 * Registers four static callbacks with AdvertService and translates them into calls on
 * VideoAdReward. The reward event only sets a flag; the close event reads that flag to choose
 * between watched and not watched, so the reward has to arrive first.
 */
#include "services/AdServiceImplementation.hpp"

#include "engine/Log.hpp"
#include "services/AdvertService.hpp"
#include "services/PlatformBridge.hpp"
#include "services/VideoAdReward.hpp"

namespace quorvex {

namespace {
// Runs after the outcome has been delivered, so both flags still hold their values while
// VideoWatched or VideoNotWatched executes, and the next video starts with them cleared.
void endVideo() {
    VideoAdReward::RewardWillBeGiven = false;
    PlatformBridge::RewardedAdIsDisplayed = false;
}
}  // namespace

// AdvertService::init fires the completion handler itself, so validateIntegration has already run
// when this returns.
void AdServiceImplementation::Init(std::string_view appKeyId) {
    AdvertService::init(appKeyId, {
                                      .initializationCompleted = SdkInitializationCompletedEvent,
                                      .rewarded = RewardedVideoOnAdRewardedEvent,
                                      .closed = RewardedVideoOnAdClosedEvent,
                                      .showFailed = RewardedVideoOnAdShowFailedEvent,
                                  });
}

void AdServiceImplementation::SdkInitializationCompletedEvent() {
    AdvertService::validateIntegration();
}

void AdServiceImplementation::RewardedVideoOnAdRewardedEvent(std::string_view, std::string_view) {
    VideoAdReward::RewardWillBeGiven = true;
}

void AdServiceImplementation::RewardedVideoOnAdClosedEvent(std::string_view) {
    if (VideoAdReward::RewardWillBeGiven) {
        engine::Log::write("RewardedVideoOnAdClosedEvent: true");
        VideoAdReward::VideoWatched();
    } else {
        engine::Log::write("RewardedVideoOnAdClosedEvent: false");
        VideoAdReward::VideoNotWatched();
    }
    endVideo();
}

void AdServiceImplementation::RewardedVideoOnAdShowFailedEvent(std::string_view, std::string_view) {
    engine::Log::write("RewardedVideoOnAdShowFailedEvent");
    // A failed show never grants the reward, even if the flag was already set.
    VideoAdReward::VideoNotWatched();
    endVideo();
}

}  // namespace quorvex
