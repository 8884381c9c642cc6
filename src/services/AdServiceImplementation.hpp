#pragma once
#include <string_view>

namespace quorvex {

// Listens to the advert service and turns its rewarded-video events into the
// reward: given only when the reward was reported before the video closed.
// Either way a close or a failure leaves both advert flags false.
class AdServiceImplementation {
public:
    static void Init(std::string_view appKeyId);

    static void SdkInitializationCompletedEvent();
    static void RewardedVideoOnAdRewardedEvent(std::string_view placement, std::string_view adInfo);
    static void RewardedVideoOnAdClosedEvent(std::string_view adInfo);
    static void RewardedVideoOnAdShowFailedEvent(std::string_view error, std::string_view adInfo);
};

}  // namespace quorvex
