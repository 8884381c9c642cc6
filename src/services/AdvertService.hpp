#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace quorvex {

// The rewarded-video advert service as the game reaches it. On the desktop
// there is no advert network: a video is played by whatever `player` the
// interface installs (the advert simulator), and without one, or with the
// simulator switched off in the settings, no video is ever ready.
// Its events arrive through the handlers the listener registers in init().
class AdvertService {
public:
    // 1 lets the desktop advert simulator play videos; 0 means no video is
    // ever ready.
    static constexpr std::string_view SIMULATOR_KEY = "advert simulator on";
    static constexpr int SIMULATOR_DEFAULT = 1;
    static constexpr std::string_view NO_VIDEO_ERROR = "no video ready";

    struct Handlers {
        std::function<void()> initializationCompleted;
        std::function<void(std::string_view placement, std::string_view adInfo)> rewarded;
        std::function<void(std::string_view adInfo)> closed;
        std::function<void(std::string_view error, std::string_view adInfo)> showFailed;
    };

    // Plays one rewarded video and reports it through the report* calls.
    using Player = std::function<void()>;

    static void init(std::string_view appKey, Handlers handlers);
    static bool initialized();
    static const std::string& appKey();
    static void validateIntegration();
    static bool isRewardedVideoAvailable();
    // A video that cannot play is reported as a failed show at once.
    static void showRewardedVideo();

    static void setPlayer(Player player);

    // The player's reports, passed to the registered handlers.
    static void reportRewarded();
    static void reportClosed();
};

}  // namespace quorvex
