#include "engine/detail/DeviceInput.hpp"

#include <SDL.h>

#include <optional>

#include "engine/InputRecorder.hpp"
#include "engine/Renderer.hpp"

namespace engine {

namespace {

// The stick counts as pressed past half its travel and as released below a
// quarter, so a stick resting near the threshold does not chatter.
constexpr int stickPress = 16384;
constexpr int stickRelease = 8192;

std::optional<Key> keyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        default:
            return std::nullopt;
    }
}

// A game controller's d-pad stands in for the arrow keys.
std::optional<Key> keyOfButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::Right;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::Down;
        default:
            return std::nullopt;
    }
}

}  // namespace

void DeviceInput::press(Key key, std::uint64_t frame, InputRecorder* recorder) {
    Input::pressKey(key);
    if (recorder) recorder->key(frame, key);
}

void DeviceInput::moveStick(StickAxis& axis, int value, std::uint64_t frame,
                            InputRecorder* recorder) {
    int direction = axis.direction;
    if (value >= stickPress) direction = 1;
    if (value <= -stickPress) direction = -1;
    if (value > -stickRelease && value < stickRelease) direction = 0;
    if (direction == axis.direction) return;
    if (axis.direction != 0) Input::releaseKey(axis.direction < 0 ? axis.negative : axis.positive);
    axis.direction = direction;
    if (direction != 0) press(direction < 0 ? axis.negative : axis.positive, frame, recorder);
}

void DeviceInput::pointer(const SDL_Event& e, std::uint64_t frame, InputRecorder* recorder) {
    // Touches arrive as mouse events too (SDL's default), so the first finger
    // and the mouse are one pointer.
    const int ox = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
    const int oy = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
    const Vec2 at = Renderer::windowToScreen({static_cast<float>(ox), static_cast<float>(oy)});
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
        Input::pointerPress(at);
        if (recorder) recorder->pointer(frame, "down", at);
    } else if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT) {
        Input::pointerRelease(at);
        if (recorder) recorder->pointer(frame, "up", at);
    } else if (e.type == SDL_MOUSEMOTION) {
        Input::pointerMove(at);
        if (recorder && Input::pointerHeld()) recorder->pointer(frame, "move", at);
    }
}

bool DeviceInput::handle(const SDL_Event& e, std::uint64_t frame, InputRecorder* recorder) {
    switch (e.type) {
        case SDL_KEYDOWN:
            if (auto k = keyOf(e.key.keysym.sym); k && !e.key.repeat) press(*k, frame, recorder);
            return true;
        case SDL_KEYUP:
            if (auto k = keyOf(e.key.keysym.sym)) Input::releaseKey(*k);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            pointer(e, frame, recorder);
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            SDL_GameControllerOpen(e.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
            if (auto k = keyOfButton(e.cbutton.button)) press(*k, frame, recorder);
            return true;
        case SDL_CONTROLLERBUTTONUP:
            if (auto k = keyOfButton(e.cbutton.button)) Input::releaseKey(*k);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                moveStick(stickX_, e.caxis.value, frame, recorder);
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                moveStick(stickY_, e.caxis.value, frame, recorder);
            return true;
        case SDL_TEXTINPUT:
            Input::addText(e.text.text);
            if (recorder) recorder->text(frame, e.text.text);
            return true;
        default:
            return false;
    }
}

}  // namespace engine
