#pragma once
#include <cstdint>

#include "engine/Component.hpp"
#include "engine/World.hpp"

namespace quorvex {

class SimpleButton;
class TextComponent;

// The desktop's rewarded video: a screen that counts down the seconds of a
// pretend advert, with a close button from the start. The reward is
// reported when the countdown ends; closing reports the close, so closing
// early earns nothing. Counts rendered frames: the game is paused under it.
class AdvertSimulator : public engine::Component {
public:
    static constexpr std::int32_t LENGTH_SECONDS = 5;
    static constexpr std::int32_t FRAMES_PER_SECOND = 60;

    engine::Ref<SimpleButton> closeButton;
    engine::Ref<TextComponent> countdown;
    std::int32_t framesLeft = LENGTH_SECONDS * FRAMES_PER_SECOND;
    bool rewarded = false;

    // Plays one advert in the current scene (the advert service's player).
    static void play();

    void update() override;
};

}  // namespace quorvex
