#pragma once
#include <cstdint>

#include "engine/Component.hpp"

namespace quorvex {

// The popup that hosts the interface panels, as the game flow sees it: which
// panel is open decides what Escape and a lost focus do.
class PanelHost : public engine::Component {
public:
    enum POPUP_ID : std::int32_t {
        NONE = 0,
        SCORE = 1,
        CHARACTER = 2,
        CONTINUE = 3,
        SETTINGS = 5,
        HIGHSCORES = 6,
    };
    virtual POPUP_ID getCurrentPanelId() const = 0;
    // Slides the popup in with that panel; the character's death asks for it.
    // A host without panels to show ignores it.
    virtual void open(POPUP_ID) {}
};

}  // namespace quorvex
