#pragma once
#include "engine/Component.hpp"
#include "engine/GameObject.hpp"
#include "engine/World.hpp"
#include "game/ScreenLayout.hpp"
#include "ui/SimpleButton.hpp"

namespace quorvex {

class InGamePopup;

// The small menu over a paused game: resume, restart, exit. The game
// controller shows it; each button hides it again.
class PauseMenu : public engine::Component, public ScreenLayout {
public:
    static constexpr std::string_view TEMPLATE = "pause_menu";
    static constexpr std::string_view BACKGROUND_SPRITE = "pause_menu.background";
    static constexpr float depth = 10;  // local z under the view
    // Button centres above the menu's centre, art pixels: under the title,
    // 4 pixels apart.
    static constexpr float RESUME_Y = 16;
    static constexpr float RESTART_Y = -14;
    static constexpr float EXIT_Y = -44;
    static constexpr float FIT_MARGIN = 0.1f;  // units kept free above and below on a short view

    // popup: the game's popup, where exit leads.
    explicit PauseMenu(InGamePopup* popup);

    // A hidden pause menu centred on `view`.
    static PauseMenu& create(engine::GameObject& view, InGamePopup& popup);

    engine::Ref<SimpleButton> exitButton;
    engine::Ref<SimpleButton> restartButton;
    engine::Ref<SimpleButton> resumeButton;
    engine::Ref<InGamePopup> popup;

    void onCreate() override;
    void update() override;
    // Shrinks the menu on a view too short for it.
    void layOut() override;

private:
    void hide();
};

}  // namespace quorvex
