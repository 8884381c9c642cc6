#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Vec.hpp"

namespace engine {

enum class Key { Left, Right, Up, Down, Space, Escape, Backspace, Count };

// Input state of the current rendered frame. The device (SDL events) or an
// input script feeds it between frames; game code only reads it.
class Input {
public:
    static bool keyDown(Key key) { return state().down[index(key)]; }  // pressed this frame
    static bool key(Key key) { return state().held[index(key)]; }      // held now
    // The pointer is the mouse or the first touch; positions are screen
    // pixels with the origin at the bottom-left and y growing upward.
    static bool pointerDown() { return state().pointerDown; }
    static bool pointerUp() { return state().pointerUp; }
    static bool pointerHeld() { return state().pointerHeld; }
    static Vec2 pointerPosition() { return state().pointer; }
    static const std::string& text() { return state().text; }

    // Feeding, between frames.
    static void beginFrame();  // clears this frame's edges and text
    static void pressKey(Key key);
    static void releaseKey(Key key);
    static void pointerPress(Vec2 at);
    static void pointerMove(Vec2 at);
    static void pointerRelease(Vec2 at);
    static void addText(std::string_view text);
    static void reset();

    static std::optional<Key> keyByName(std::string_view name);
    static std::string_view keyName(Key key);

private:
    struct State {
        std::array<bool, static_cast<size_t>(Key::Count)> down{}, held{};
        bool pointerDown = false, pointerUp = false, pointerHeld = false;
        Vec2 pointer;
        std::string text;
    };
    static State& state();
    static size_t index(Key key) { return static_cast<size_t>(key); }
};

}  // namespace engine
