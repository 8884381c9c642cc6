#include "services/GameServices.hpp"

#include "engine/Log.hpp"
#include "engine/Quoted.hpp"
#include "engine/Settings.hpp"

namespace quorvex {

std::string GameServices::leaderboardId() {
    return engine::Settings::getString(LEADERBOARD_ID_KEY, LEADERBOARD_ID_DEFAULT);
}

// Addresses are settings, outside text: shown, shared and logged, so their
// control characters are escaped.
std::string GameServices::makerAddress() {
    return engine::escapedControls(
        engine::Settings::getString(MAKER_ADDRESS_KEY, MAKER_ADDRESS_DEFAULT));
}

std::string GameServices::moreZandovoURL() {
    return engine::escapedControls(engine::Settings::getString(MORE_GAMES_KEY, MORE_GAMES_DEFAULT));
}

void GameServices::SubmitScore(std::string_view, std::int64_t score) {
    engine::Log::write("Leaderboard: submit score " + std::to_string(score));
}

void GameServices::ShowLeaderboard(std::string_view) { engine::Log::write("Leaderboard: show"); }

void GameServices::ShowAchievements() { engine::Log::write("Achievements: show"); }

void GameServices::SocialShareWithScreenshot(std::string_view, std::string_view message) {
    engine::Log::write("Share: " + engine::escapedControls(message));
}

void GameServices::OpenMoreZandovo() { engine::Log::write("Open more games page"); }

}  // namespace quorvex
