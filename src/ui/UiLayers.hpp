#pragma once

namespace quorvex {

// Sorting of the interface: in front of the rooms and the in-game counters
// (layer 100), behind the scene fader (layer 1000). Within the layer the
// dark background lies behind the popup frame and the pause menu, and the
// contents of a panel lie in front of its frame.
struct UiLayers {
    static constexpr int INTERFACE = 200;
    static constexpr int DARK_ORDER = 0;
    static constexpr int FRAME_ORDER = 1;
    static constexpr int CONTENT_ORDER = 2;
    static constexpr int LABEL_ORDER = 3;  // over a button face
    static constexpr int FRONT_ORDER = 4;  // over a panel's figures: glass, doors, effects
};

}  // namespace quorvex
