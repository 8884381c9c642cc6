/*
 * Builds the pause menu as a hidden object under the view and acts on its three buttons while it
 * is up. create makes the buttons as named children, onCreate finds them again by those names, and
 * update polls them. Each button hides the menu, then hands control to the game controller, the
 * scene fader or the popup.
 */
#include "ui/PauseMenu.hpp"

#include "engine/SpriteRenderer.hpp"
#include "game/GameController.hpp"
#include "game/Persistent.hpp"
#include "game/SceneFader.hpp"
#include "rooms/WorldUnits.hpp"
#include "ui/InGamePopup.hpp"
#include "ui/UIElementPositioning.hpp"
#include "ui/UiLayers.hpp"

namespace quorvex {

namespace {
// Searches direct children only and gives an empty reference when no name matches; update tests
// for that before it uses a button.
engine::Ref<SimpleButton> childButton(const engine::GameObject& menu, std::string_view name) {
    for (engine::GameObject* child : menu.children()) {
        if (child->name() == name) return engine::Ref<SimpleButton>(child->get<SimpleButton>());
    }
    return {};
}
}  // namespace

PauseMenu::PauseMenu(InGamePopup* popup) : popup(popup) {}

PauseMenu& PauseMenu::create(engine::GameObject& view, InGamePopup& popup) {
    engine::GameObject& menu = engine::World::instance().create(std::string(TEMPLATE), &view);
    menu.setLocalPosition({0, 0, depth});
    auto& back = menu.add<engine::SpriteRenderer>(engine::Resources::sprite(BACKGROUND_SPRITE));
    back.setSortingLayer(UiLayers::INTERFACE);
    back.setSortingOrder(UiLayers::FRAME_ORDER);
    // The buttons come before the PauseMenu component because its onCreate looks them up. The
    // names here must match the ones used there.
    for (auto [field, y] :
         {std::pair{"resumeButton", RESUME_Y}, std::pair{"restartButton", RESTART_Y},
          std::pair{"exitButton", EXIT_Y}}) {
        SimpleButton::create(menu, TEMPLATE, field, {0, WorldUnits::pixels(y), 0},
                             UiLayers::INTERFACE, UiLayers::CONTENT_ORDER);
    }
    auto& pauseMenu = menu.add<PauseMenu>(&popup);
    menu.setActive(false);
    return pauseMenu;
}

void PauseMenu::onCreate() {
    exitButton = childButton(gameObject(), "exitButton");
    restartButton = childButton(gameObject(), "restartButton");
    resumeButton = childButton(gameObject(), "resumeButton");
    layOut();
}

// Fits by the height of the background sprite, and falls back to scale 1 without one. The scale is
// set outright, not multiplied into the old one, so repeated calls do not shrink the menu further.
void PauseMenu::layOut() {
    const auto* back = gameObject().get<engine::SpriteRenderer>();
    const float fit = back && back->sprite()
                          ? UIElementPositioning::fitScale(
                                WorldUnits::pixels(back->sprite()->region.h), FIT_MARGIN)
                          : 1.0f;
    gameObject().setLocalScale({fit, fit, 1});
}

void PauseMenu::hide() { gameObject().setActive(false); }

void PauseMenu::update() {
    GameController* controller = GameController::instance.get();
    if (resumeButton && resumeButton->isPressed()) {
        hide();
        if (controller) controller->unpauseGame();
    }
    if (restartButton && restartButton->isPressed()) {
        hide();
        if (Persistent::instance) Persistent::instance->resetGame();
        if (controller && controller->transition) controller->transition->fadeIn(SceneFader::GAME);
    }
    if (exitButton && exitButton->isPressed()) {
        // The abandoned run reaches the score panel with nothing to settle.
        if (Persistent::instance) Persistent::instance->score = 0;
        hide();
        // Opened only after the score is zeroed, because the score panel reads the score while it
        // is being created.
        if (popup) popup->open(InGamePopup::SCORE);
    }
}

}  // namespace quorvex
