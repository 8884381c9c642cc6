#include "game/Templates.hpp"

#include "engine/GameObject.hpp"
#include "engine/Resources.hpp"
#include "engine/Templates.hpp"
#include "game/Persistent.hpp"

namespace quorvex {

void registerGameTemplates() {
    engine::Templates::add(std::string(Persistent::TEMPLATE), [](engine::GameObject& o) {
        o.add<Persistent>().numberSprites =
            engine::Resources::frameList(Persistent::NUMBER_SPRITES);
    });
}

}  // namespace quorvex
