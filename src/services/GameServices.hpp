#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace quorvex {

// The game's door to the platform's services: the games service (one
// leaderboard, achievements), sharing, the exit confirmation, the system
// browser, the rewarded video and analytics. On a desktop the games service
// is the local one, sharing copies the message to the clipboard, and the
// analytics hooks do nothing, so no event leaves the machine.
// Addresses, keys and identifiers come from the service configuration file,
// with the defaults below; identifiers and keys never reach the log.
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
    static constexpr std::string_view ADVERT_KEY_KEY = "advert app key";
    static constexpr std::string_view ADVERT_KEY_DEFAULT = "quorvex-desktop";
    static constexpr std::string_view TRACKING_ID_KEY = "analytics tracking id";
    static constexpr std::string_view TRACKING_ID_DEFAULT = "quorvex-desktop";
    static constexpr std::string_view SHARE_NOTICE = "COPIED TO THE CLIPBOARD";

    static std::string leaderboardId();
    static std::string makerAddress();
    static std::string moreZandovoURL();
    static std::string advertAppKey();
    static std::string trackingId();

    static void SignIn();
    static bool IsPlayerSignedIn();
    static void SubmitScore(std::string_view leaderboardId, std::int64_t score);
    // The identifier is not passed on: the game has one leaderboard.
    static void ShowLeaderboard(std::string_view leaderboardId);
    static void ReportAchievement(std::string_view achievementId);
    static void ShowAchievements();
    // `service` is not used: every share goes through the same sheet.
    static void SocialShare(std::string_view service, std::string_view message);
    static void SocialShareWithScreenshot(std::string_view service, std::string_view message);
    // The three flags are not used.
    static void GenericShare(std::string_view message, bool takeScreenShot, bool addScreenShot,
                             bool withReward);
    static void ShowExitConfirm();
    static void OpenMoreZandovo();

    // Whether the advert service has a rewarded video ready to show now.
    static bool IsRewardedVideoReady();
    // The video's outcome arrives later, through the advert listener.
    static void ShowRewardedAd();

    // Analytics: empty on purpose.
    static void StartGoogleAnalytics(std::string_view) {}
    static void TrackEvent(std::string_view, std::string_view, std::string_view) {}
    static void TrackEventWithValue(std::string_view, std::string_view, std::string_view,
                                    std::int64_t) {}
    static void TrackScreenView(std::string_view) {}
    static void SaveGameData(std::string_view) {}
};

}  // namespace quorvex
