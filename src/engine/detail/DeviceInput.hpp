#pragma once
#include <cstdint>

#include "engine/Input.hpp"

union SDL_Event;

namespace engine {

class InputRecorder;

// Turns the devices' events (keyboard, mouse or first touch, game
// controllers, typed text) into the frame's Input, telling the recorder what
// it fed so that a session can be played back.
class DeviceInput {
public:
    // False for events that are not input (window, quit, ...).
    bool handle(const SDL_Event& event, std::uint64_t frame, InputRecorder* recorder);

private:
    // Where the left stick points on one axis (-1, 0 or 1) and the keys it drives.
    struct StickAxis {
        int direction = 0;
        Key negative, positive;
    };
    void press(Key key, std::uint64_t frame, InputRecorder* recorder);
    void moveStick(StickAxis& axis, int value, std::uint64_t frame, InputRecorder* recorder);
    void pointer(const SDL_Event& event, std::uint64_t frame, InputRecorder* recorder);

    StickAxis stickX_{0, Key::Left, Key::Right};
    StickAxis stickY_{0, Key::Up, Key::Down};  // the stick's y grows downwards
};

}  // namespace engine
