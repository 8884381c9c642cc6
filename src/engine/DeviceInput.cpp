#include "engine/detail/DeviceInput.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <optional>

#include "engine/InputRecorder.hpp"
#include "engine/Renderer.hpp"

namespace engine {

namespace {

// The stick counts as pressed past half its travel and as released below a
// quarter, so a stick resting near the threshold does not chatter.
constexpr int stickPress = 16384;
constexpr int stickRelease = 8192;

template <class Code>
struct Binding {
    Code code;
    Key key;
};

template <class Code, std::size_t N>
std::optional<Key> lookUp(const Binding<Code> (&bindings)[N], Code code) {
    const auto* found = std::ranges::find(bindings, code, &Binding<Code>::code);
    if (found == std::end(bindings)) return std::nullopt;
    return found->key;
}

// The back button of a phone leaves the screen as Escape does.
constexpr Binding<SDL_Keycode> KEYS[] = {
    {SDLK_LEFT, Key::Left},      {SDLK_RIGHT, Key::Right},         {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},      {SDLK_SPACE, Key::Space},         {SDLK_ESCAPE, Key::Escape},
    {SDLK_AC_BACK, Key::Escape}, {SDLK_BACKSPACE, Key::Backspace},
};

// A game controller's d-pad stands in for the arrow keys.
constexpr Binding<Uint8> BUTTONS[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::Right},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::Up},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::Down},
};

std::optional<Key> keyOf(SDL_Keycode code) { return lookUp(KEYS, code); }
std::optional<Key> keyOfButton(Uint8 button) { return lookUp(BUTTONS, button); }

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
