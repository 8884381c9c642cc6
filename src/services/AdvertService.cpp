/*
 * Keeps the key, the listener's handlers and the installed player in one static state and routes
 * calls between them. The game asks for a video, the player runs it, and its report* calls come
 * back out through the handlers.
 */
#include "services/AdvertService.hpp"

#include "engine/Log.hpp"
#include "engine/Settings.hpp"

namespace quorvex {

namespace {
constexpr std::string_view PLACEMENT = "DefaultRewardedVideo";
constexpr std::string_view AD_INFO = "desktop simulator";

struct State {
    bool initialized = false;
    std::string appKey;
    AdvertService::Handlers handlers;
    AdvertService::Player player;
};

State& state() {
    static State s;
    return s;
}

// Calling an empty std::function throws, so a handler that was not registered is skipped.
template <typename Handler, typename... Args>
void fire(const Handler& handler, Args... args) {
    if (handler) handler(args...);
}
}  // namespace

void AdvertService::init(std::string_view appKey, Handlers handlers) {
    State& s = state();
    s.appKey = appKey;
    s.handlers = std::move(handlers);
    // Everything is stored before the event fires, because the handler may call straight back in,
    // as validateIntegration does to read the key.
    s.initialized = true;
    fire(s.handlers.initializationCompleted);
}

bool AdvertService::initialized() { return state().initialized; }

const std::string& AdvertService::appKey() { return state().appKey; }

void AdvertService::validateIntegration() {
    // The key is a secret of the game's account: only whether one is set is logged.
    engine::Log::write(state().appKey.empty() ? "Advert service: no application key"
                                              : "Advert service: integration checked");
}

// The setting is read on each call, so switching the simulator takes effect at the next query.
bool AdvertService::isRewardedVideoAvailable() {
    const State& s = state();
    return s.initialized && s.player &&
           engine::Settings::getInt(SIMULATOR_KEY, SIMULATOR_DEFAULT) != 0;
}

void AdvertService::showRewardedVideo() {
    // Checked again here, whatever the caller asked earlier; this also keeps an empty player from
    // being called.
    if (!isRewardedVideoAvailable()) {
        fire(state().handlers.showFailed, NO_VIDEO_ERROR, AD_INFO);
        return;
    }
    state().player();
}

void AdvertService::setPlayer(Player player) { state().player = std::move(player); }

void AdvertService::reportRewarded() { fire(state().handlers.rewarded, PLACEMENT, AD_INFO); }

void AdvertService::reportClosed() { fire(state().handlers.closed, AD_INFO); }

}  // namespace quorvex
