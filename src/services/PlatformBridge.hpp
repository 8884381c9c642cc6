#pragma once

namespace quorvex {

// The game's side of the platform's services (games service, adverts,
// sharing). Class-wide state, since the platform reports into it from outside
// any scene.
struct PlatformBridge {
    // True while a rewarded video advert covers the game; the sound manager
    // silences the music meanwhile.
    static inline bool RewardedAdIsDisplayed = false;
};

}  // namespace quorvex
