#pragma once
#include "engine/Input.hpp"
#include "engine/Vec.hpp"

namespace testing_support {

// The pointer driven between frames: each call is one frame of `Fixture`'s
// inputFrame with that input applied first; screen pixels, origin
// bottom-left.
template <class Fixture>
struct PointerDriver {
    void press(engine::Vec2 at) {
        drive([&] { engine::Input::pointerPress(at); });
    }
    void move(engine::Vec2 at) {
        drive([&] { engine::Input::pointerMove(at); });
    }
    void release(engine::Vec2 at) {
        drive([&] { engine::Input::pointerRelease(at); });
    }

private:
    template <class F>
    void drive(F feed) {
        static_cast<Fixture*>(this)->inputFrame(feed);
    }
};

}  // namespace testing_support
