/*
 * Shows a pretend advert and tells AdvertService how it went. `play` builds the overlay, then adds
 * the component that holds its label and button; `update` counts rendered frames, reports the
 * reward once at zero and the close when the button is pressed. When no overlay can be made, only
 * the close is reported.
 */
#include "ui/AdvertSimulator.hpp"

#include <string>

#include "engine/GameObject.hpp"
#include "services/AdvertService.hpp"
#include "ui/ServiceOverlay.hpp"
#include "ui/SimpleButton.hpp"
#include "ui/TextComponent.hpp"

namespace quorvex {

namespace {
// Art pixels from the plate's centre, y up.
constexpr float TITLE_Y = 60, COUNT_Y = 20, NOTE_Y = -20, CLOSE_X = 76, CLOSE_Y = 114;
constexpr engine::Color GOLD{1, 0.85f, 0.3f, 1};
constexpr float COUNT_SCALE = 3;
}  // namespace

void AdvertSimulator::play() {
    engine::GameObject* screen = ServiceOverlay::makeScreen("advertSimulator", true);
    if (!screen) {
        // Nowhere to show it: the video fails like one that cannot load.
        AdvertService::reportClosed();
        return;
    }
    ServiceOverlay::text(*screen, "ADVERT", TITLE_Y, GOLD);
    ServiceOverlay::text(*screen, "THE REWARD COMES AT 0", NOTE_Y);
    auto& count = ServiceOverlay::text(*screen, std::to_string(LENGTH_SECONDS), COUNT_Y);
    count.setScale2(COUNT_SCALE);
    // The button first: it takes the pointer before the simulator asks it.
    auto close = ServiceOverlay::button(*screen, "closeButton", CLOSE_X, CLOSE_Y);
    auto& ad = screen->add<AdvertSimulator>();
    ad.countdown.reset(&count);
    ad.closeButton = close;
}

void AdvertSimulator::update() {
    if (!rewarded) {
        --framesLeft;
        // Rounds up, so a started second still shows: 241 frames left give 300 / 60 = 5, 240 give
        // 299 / 60 = 4, and 0 gives 0.
        const std::int32_t seconds = (framesLeft + FRAMES_PER_SECOND - 1) / FRAMES_PER_SECOND;
        if (countdown && std::to_string(seconds) != countdown->getStringValue())
            countdown->setStringValue(std::to_string(seconds));
        if (framesLeft <= 0) {
            rewarded = true;
            if (countdown) {
                countdown->setScale2(1);
                countdown->setStringValue("REWARD EARNED");
            }
            AdvertService::reportRewarded();
        }
    }
    // Checked after the countdown, so a press on the final frame reports the reward before the
    // close.
    if (closeButton && closeButton->isPressed()) {
        engine::World::instance().destroy(gameObject());
        AdvertService::reportClosed();
    }
}

}  // namespace quorvex
