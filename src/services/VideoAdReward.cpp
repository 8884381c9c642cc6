/*
 * Logs whether a rewarded video was watched and, if so, runs `continueRun` when installed.
 */
#include "services/VideoAdReward.hpp"

#include "engine/Log.hpp"

namespace quorvex {

void VideoAdReward::VideoWatched() {
    engine::Log::write("Video watched");
    if (continueRun) continueRun();
}

void VideoAdReward::VideoNotWatched() { engine::Log::write("Video not watched"); }

}  // namespace quorvex
