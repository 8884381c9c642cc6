/*
 * Registers the builder of the persistent object, which also gives it the number glyphs, and
 * installs what happens after a rewarded video.
 */
#include "game/Templates.hpp"

#include "engine/GameObject.hpp"
#include "engine/Resources.hpp"
#include "engine/Templates.hpp"
#include "game/GameController.hpp"
#include "game/Persistent.hpp"
#include "services/VideoAdReward.hpp"

namespace quorvex {

void registerGameTemplates() {
    engine::Templates::add(std::string(Persistent::TEMPLATE), [](engine::GameObject& o) {
        o.add<Persistent>().numberSprites =
            engine::Resources::frameList(Persistent::NUMBER_SPRITES);
    });
    // The flag is set before the fade starts, because the fade ends in a reload of the game scene
    // and the flag has to survive on the persistent object.
    VideoAdReward::continueRun = [] {
        if (Persistent::instance) Persistent::instance->hasWatchedAd = true;
        GameController* controller = GameController::instance.get();
        if (controller && controller->transition) controller->transition->fadeIn(SceneFader::GAME);
    };
}

}  // namespace quorvex
