/*
 * Keeps one shared input state in which edges and text last a frame, while held flags last until
 * release. beginFrame has to run before a frame's events are fed, since it wipes what they set.
 * Edges come from changes in the held flags.
 */
#include "engine/Input.hpp"

namespace engine {

namespace {
// Indexed by Key, so the order must match the enum.
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> keyNames = {
    "left", "right", "up", "down", "space", "escape", "backspace"};
}

Input::State& Input::state() {
    static State s;
    return s;
}

void Input::beginFrame() {
    State& s = state();
    s.down.fill(false);
    s.pointerDown = false;
    s.pointerUp = false;
    s.text.clear();
}

void Input::pressKey(Key key) {
    State& s = state();
    // A repeated press of a key still held, such as keyboard auto-repeat, raises no second edge.
    if (!s.held[index(key)]) s.down[index(key)] = true;
    s.held[index(key)] = true;
}

void Input::releaseKey(Key key) { state().held[index(key)] = false; }

void Input::pointerPress(Vec2 at) {
    State& s = state();
    s.pointer = at;
    if (!s.pointerHeld) s.pointerDown = true;
    s.pointerHeld = true;
}

void Input::pointerMove(Vec2 at) { state().pointer = at; }

void Input::pointerRelease(Vec2 at) {
    State& s = state();
    s.pointer = at;
    if (s.pointerHeld) s.pointerUp = true;
    s.pointerHeld = false;
}

void Input::addText(std::string_view text) { state().text += text; }

void Input::reset() { state() = State{}; }

std::optional<Key> Input::keyByName(std::string_view name) {
    for (size_t i = 0; i < keyNames.size(); ++i) {
        if (keyNames[i] == name) return static_cast<Key>(i);
    }
    return std::nullopt;
}

std::string_view Input::keyName(Key key) { return keyNames[index(key)]; }

}  // namespace engine
