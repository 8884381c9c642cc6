#include "services/GameServices.hpp"

#include "engine/Log.hpp"
#include "engine/Settings.hpp"
#include "services/AdvertService.hpp"
#include "services/PlatformBridge.hpp"
#include "services/VideoAdReward.hpp"

namespace quorvex {

std::string GameServices::leaderboardId() {
    return engine::Settings::getString(LEADERBOARD_ID_KEY, LEADERBOARD_ID_DEFAULT);
}

std::string GameServices::makerAddress() {
    return engine::Settings::getString(MAKER_ADDRESS_KEY, MAKER_ADDRESS_DEFAULT);
}

std::string GameServices::moreZandovoURL() {
    return engine::Settings::getString(MORE_GAMES_KEY, MORE_GAMES_DEFAULT);
}

void GameServices::SubmitScore(std::string_view, std::int64_t score) {
    engine::Log::write("Leaderboard: submit score " + std::to_string(score));
}

void GameServices::ShowLeaderboard(std::string_view) { engine::Log::write("Leaderboard: show"); }

void GameServices::ShowAchievements() { engine::Log::write("Achievements: show"); }

void GameServices::SocialShareWithScreenshot(std::string_view, std::string_view message) {
    engine::Log::write("Share: " + std::string(message));
}

void GameServices::OpenMoreZandovo() { engine::Log::write("Open more games page"); }

bool GameServices::IsRewardedVideoReady() { return AdvertService::isRewardedVideoAvailable(); }

void GameServices::ShowRewardedAd() {
    PlatformBridge::RewardedAdIsDisplayed = true;
    VideoAdReward::RewardWillBeGiven = false;
    AdvertService::showRewardedVideo();
}

}  // namespace quorvex
