#pragma once
#include <string>

#include "engine/App.hpp"
#include "engine/Input.hpp"
#include "engine/Time.hpp"
#include "scenes/TransitionController.hpp"
#include "ui/PopupGame.hpp"
#include "ui/SimpleButton.hpp"

namespace quorvex::test {

// The headless game with its popup, whose buttons the test taps at the
// centres the report gives.
class PanelGame : public PopupGame {
protected:
    static bool clickable(const std::string& button) {
        return SimpleButton::clickableCentres().contains(button);
    }
    // A press and a release over the button in two frames; the click is
    // consumed in the second.
    void click(const std::string& button) {
        const auto centres = SimpleButton::clickableCentres();
        ASSERT_TRUE(centres.contains(button)) << button;
        const engine::Vec2 at = centres.at(button);
        pointerFrame([&] { engine::Input::pointerPress(at); });
        pointerFrame([&] { engine::Input::pointerRelease(at); });
    }
    // One frame of the loop with this pointer event in place of the devices.
    template <class F>
    static void pointerFrame(F feed) {
        engine::Input::beginFrame();
        feed();
        engine::App::updateFrame(engine::Time::fixedDeltaTime);
        engine::App::finishFrame(engine::Time::fixedDeltaTime);
        engine::Time::endFrame();
    }
    bool fadingToGame() {
        auto* fader = dynamic_cast<TransitionController*>(controller().transition.get());
        return fader && fader->transitionPhase == TransitionController::FADING_OUT &&
               fader->nextScene == "game";
    }
};

}  // namespace quorvex::test
