/*
 * Registers how the sound manager, the fader and the loading animation are made. Each function
 * runs when an object is instantiated, so sprites are looked up then and not at registration.
 */
#include "scenes/Templates.hpp"

#include "engine/GameObject.hpp"
#include "engine/Resources.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/Templates.hpp"
#include "scenes/TransitionController.hpp"
#include "services/SoundManager.hpp"

namespace quorvex {

void registerSceneTemplates() {
    engine::Templates::add(std::string(SoundManager::TEMPLATE),
                           [](engine::GameObject& o) { o.add<SoundManager>(); });

    // The overlay display comes first: the controller takes it on creation.
    engine::Templates::add(std::string(TransitionController::TEMPLATE), [](engine::GameObject& o) {
        auto& overlay = o.add<engine::SpriteRenderer>(
            engine::Resources::sprite(TransitionController::OVERLAY_SPRITE));
        overlay.setSortingLayer(TransitionController::OVERLAY_SORTING_LAYER);
        o.add<TransitionController>();
    });

    engine::Templates::add(
        std::string(TransitionController::LOADING_TEMPLATE), [](engine::GameObject& o) {
            const engine::FrameList& frames =
                engine::Resources::frameList(TransitionController::LOADING_SPRITES);
            auto& display = o.add<engine::SpriteRenderer>(engine::firstFrame(frames));
            display.setSortingLayer(TransitionController::OVERLAY_SORTING_LAYER);
            // The animation shares the overlay's layer, so this order alone decides which of the
            // two is drawn in front.
            display.setSortingOrder(TransitionController::LOADING_SORTING_ORDER);
            // Starts switched off, so whoever instantiates it has to activate it before it shows.
            o.setActive(false);
        });
}

}  // namespace quorvex
