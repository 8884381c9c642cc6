#pragma once
#include <string_view>

#include "engine/Component.hpp"

namespace quorvex {

// The overlay every scene change goes through, as the game flow sees it: the
// controller, the character's death and the panels leave the game scene with
// a fade without knowing the scene code that draws it.
class SceneFader : public engine::Component {
public:
    // The scenes a fade leads to from the game.
    static constexpr std::string_view GAME = "game";
    static constexpr std::string_view TITLE = "title_screen";

    // Fades to black and then loads `scene`.
    virtual void fadeIn(std::string_view scene) = 0;
};

}  // namespace quorvex
