/*
 * Passes the game's requests on to the unit that serves them: settings to ServiceConfig, sign-in,
 * scores and achievements to LocalGamesService, dialogs to the installed ServiceScreens, the
 * rewarded video to AdvertService. The getters look their value up at every call, so a
 * configuration loaded later takes effect at the next one. Scores and achievements are kept only
 * after SignIn has run, because the local service drops them before that. Screens are optional, so
 * the pointer is tested before each use.
 */
#include "services/GameServices.hpp"

#include "engine/Desktop.hpp"
#include "engine/Log.hpp"
#include "engine/Quoted.hpp"
#include "services/AdvertService.hpp"
#include "services/LocalGamesService.hpp"
#include "services/PlatformBridge.hpp"
#include "services/ServiceConfig.hpp"
#include "services/ServiceScreens.hpp"
#include "services/VideoAdReward.hpp"

namespace quorvex {

std::string GameServices::leaderboardId() {
    return ServiceConfig::get(LEADERBOARD_ID_KEY, LEADERBOARD_ID_DEFAULT);
}

// Addresses are settings, outside text: shown, shared and logged, so their
// control characters are escaped.
std::string GameServices::makerAddress() {
    return engine::escapedControls(ServiceConfig::get(MAKER_ADDRESS_KEY, MAKER_ADDRESS_DEFAULT));
}

std::string GameServices::moreZandovoURL() {
    return engine::escapedControls(ServiceConfig::get(MORE_GAMES_KEY, MORE_GAMES_DEFAULT));
}

std::string GameServices::advertAppKey() {
    return ServiceConfig::get(ADVERT_KEY_KEY, ADVERT_KEY_DEFAULT);
}

std::string GameServices::trackingId() {
    return ServiceConfig::get(TRACKING_ID_KEY, TRACKING_ID_DEFAULT);
}

void GameServices::SignIn() { LocalGamesService::signIn(); }

bool GameServices::IsPlayerSignedIn() { return LocalGamesService::signedIn(); }

// The log line is written before the service checks for sign-in, so it records a request and not a
// stored score.
void GameServices::SubmitScore(std::string_view leaderboardId, std::int64_t score) {
    engine::Log::write("Leaderboard: submit score " + std::to_string(score));
    LocalGamesService::submitScore(leaderboardId, score);
}

void GameServices::ShowLeaderboard(std::string_view) {
    engine::Log::write("Leaderboard: show");
    if (ServiceScreens::installed) ServiceScreens::installed->showLeaderboard();
}

void GameServices::ReportAchievement(std::string_view achievementId) {
    LocalGamesService::reportAchievement(achievementId);
}

void GameServices::ShowAchievements() {
    engine::Log::write("Achievements: show");
    if (ServiceScreens::installed) ServiceScreens::installed->showAchievements();
}

void GameServices::SocialShare(std::string_view, std::string_view message) {
    GenericShare(message, false, false, false);
}

void GameServices::SocialShareWithScreenshot(std::string_view, std::string_view message) {
    GenericShare(message, false, false, false);
}

// Only the logged copy has its control characters escaped; the clipboard call gets the message as
// it came.
void GameServices::GenericShare(std::string_view message, bool, bool, bool) {
    engine::Log::write("Share: " + engine::escapedControls(message));
    engine::Desktop::copyToClipboard(message);
    if (ServiceScreens::installed) ServiceScreens::installed->showNotice(SHARE_NOTICE);
}

void GameServices::ShowExitConfirm() {
    engine::Log::write("Exit: confirm");
    if (ServiceScreens::installed) ServiceScreens::installed->confirmExit();
}

void GameServices::OpenMoreZandovo() {
    engine::Log::write("Open more games page");
    engine::Desktop::openUrl(moreZandovoURL());
}

bool GameServices::IsRewardedVideoReady() { return AdvertService::isRewardedVideoAvailable(); }

// Both flags are set before the advert starts, so whatever the advert service reports from then on
// is not overwritten here. While RewardedAdIsDisplayed holds, SoundManager keeps the music at
// volume 0.
void GameServices::ShowRewardedAd() {
    PlatformBridge::RewardedAdIsDisplayed = true;
    VideoAdReward::RewardWillBeGiven = false;
    AdvertService::showRewardedVideo();
}

}  // namespace quorvex
