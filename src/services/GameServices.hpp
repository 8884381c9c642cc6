#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace quorvex {

// The game's door to the platform's services: the games service (one
// leaderboard, achievements), sharing and the system browser. This desktop
// build has no games service or share sheet yet, so each call writes one log
// line saying what it would do; identifiers never reach the log.
// Addresses and identifiers are settings: a value stored under the key wins
// over the built-in default.
class GameServices {
public:
    static constexpr std::string_view LEADERBOARD_ID_KEY = "leaderboard id";
    static constexpr std::string_view LEADERBOARD_ID_DEFAULT = "quorvex_best_scores";
    // The maker's web address, quoted in the share message.
    static constexpr std::string_view MAKER_ADDRESS_KEY = "maker web address";
    static constexpr std::string_view MAKER_ADDRESS_DEFAULT = "https://zandovo.example";
    // The maker's page on the platform's app store: the more-games page.
    static constexpr std::string_view MORE_GAMES_KEY = "more games address";
    static constexpr std::string_view MORE_GAMES_DEFAULT = "https://zandovo.example/games";

    static std::string leaderboardId();
    static std::string makerAddress();
    static std::string moreZandovoURL();

    static void SubmitScore(std::string_view leaderboardId, std::int64_t score);
    static void ShowLeaderboard(std::string_view leaderboardId);
    static void ShowAchievements();
    // `service` is not used: every share goes through the same sheet.
    static void SocialShareWithScreenshot(std::string_view service, std::string_view message);
    static void OpenMoreZandovo();

    // Whether the advert service has a rewarded video ready to show now.
    static bool IsRewardedVideoReady();
    // The video's outcome arrives later, through the advert listener.
    static void ShowRewardedAd();
};

}  // namespace quorvex
