/*
 * Steps the overlay's opacity once per update: down until the object deactivates itself, or up
 * until the load is started. fadeIn changes only the state (scene name, phase, activation,
 * placement), and update does the stepping and starts the load. An object whose fade-in has
 * finished is inactive, so fadeIn has to activate it again.
 */
#include "scenes/TransitionController.hpp"

#include "engine/Camera.hpp"
#include "engine/Color.hpp"
#include "engine/GameObject.hpp"
#include "engine/Renderer.hpp"
#include "engine/Scenes.hpp"
#include "engine/SpriteRenderer.hpp"
#include "game/GameController.hpp"

namespace quorvex {

// Paints the initial opacity of 1 at once, so the overlay is black before the first update lowers
// it.
void TransitionController::onCreate() {
    spriteRenderer = gameObject().get<engine::SpriteRenderer>();
    coverScreen();
    if (spriteRenderer) spriteRenderer->setColor({0, 0, 0, opacity});
}

// A few views each way around the view it is put on, whatever the screen's
// size: the overlay's drawn size follows the screen's side, and the view stays
// covered while the camera moves on during a fade.
void TransitionController::coverScreen() {
    const engine::Vec2 screen = engine::Renderer::screenSize();
    const engine::Sprite* overlay = spriteRenderer ? spriteRenderer->sprite() : nullptr;
    // Also keeps the divisions below away from a zero screen height.
    if (!overlay || screen.x <= 0 || screen.y <= 0) return;
    const engine::Camera* camera = engine::Camera::main();
    // orthographicSize is half the view's height, hence the doubling. A half height of 2.5 gives a
    // view of 5 and a span of 15; at 640 by 960 the width is 15 * 640 / 960 = 10.
    const float viewHeight = 2 * (camera ? camera->orthographicSize
                                         : GameController::viewHalfHeight(screen.x, screen.y));
    const float spanHeight = OVERLAY_VIEWS * viewHeight;
    const float spanWidth = spanHeight * screen.x / screen.y;
    constexpr float ppu = GameController::pixelsPerUnit;
    gameObject().setLocalScale(
        {spanWidth * ppu / overlay->region.w, spanHeight * ppu / overlay->region.h, 0});
}

void TransitionController::fadeIn(std::string_view scene) {
    // A fade to a scene that cannot load would end on black for good.
    if (!engine::Scenes::check(scene)) return;
    nextScene = scene;
    gameObject().setActive(true);
    // Opacity is kept, so a fade-in interrupted at 0.4 needs six more steps to black, not ten.
    transitionPhase = FADING_OUT;
    coverScreen();
    if (const engine::Camera* camera = engine::Camera::main()) {
        const engine::Vec3 eye = camera->gameObject().position();
        gameObject().setPosition({eye.x, eye.y, 0});
    }
}

void TransitionController::LoadLevel() { engine::Scenes::loadInBackground(nextScene); }

void TransitionController::animateLoading() {
    ++timer;
    // An empty list would make the modulo below divide by zero.
    if (loadingSprites.empty()) return;
    if (auto* display = loadingAnim->get<engine::SpriteRenderer>()) {
        // With two pictures, timer 7 gives picture 0, 8 gives picture 1 and 16 wraps to 0.
        const auto frame =
            static_cast<std::size_t>(timer / LOADING_FRAME_TIME) % loadingSprites.size();
        display->setSprite(loadingSprites[frame]);
    }
}

void TransitionController::update() {
    if (loadingAnim) animateLoading();
    if (transitionPhase == FADING_IN) {
        opacity -= FADE_STEP;
        if (opacity <= FADE_SLACK) {
            opacity = 0;
            gameObject().setActive(false);
        }
    } else if (transitionPhase == FADING_OUT) {
        opacity += FADE_STEP;
        if (opacity >= 1 - FADE_SLACK) {
            opacity = 1;
            // The phase stays FADING_OUT at full black, so this point is reached again on later
            // frames; hasCalledCoroutine keeps the background load from being started twice.
            if (!loadingAnim) {
                engine::Scenes::load(nextScene);
            } else if (!hasCalledCoroutine) {
                loadingAnim->setActive(true);
                LoadLevel();
                hasCalledCoroutine = true;
            }
        }
    }
    if (spriteRenderer) spriteRenderer->setColor({0, 0, 0, opacity});
}

}  // namespace quorvex
