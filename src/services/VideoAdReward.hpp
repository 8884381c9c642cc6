#pragma once
#include <functional>

namespace quorvex {

// The one reward a rewarded video gives: continuing the current run.
class VideoAdReward {
public:
    // The advert service has granted the reward for the video now showing.
    static inline bool RewardWillBeGiven = false;

    // Marks the run's video as used and reloads the game scene through its
    // fade; installed by the game flow, which owns both.
    static inline std::function<void()> continueRun;

    static void VideoWatched();
    static void VideoNotWatched();
};

}  // namespace quorvex
