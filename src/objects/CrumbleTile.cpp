#include "objects/CrumbleTile.hpp"

#include <string>

#include "engine/Templates.hpp"
#include "game/Persistent.hpp"
#include "player/Character.hpp"
#include "player/GameSound.hpp"
#include "rooms/TemplateDef.hpp"

namespace quorvex {

namespace {
constexpr TemplateDef CRUMBLE = {.name = CrumbleTile::TEMPLATE,
                                 .frameList = "tile_crumble.animSprites",
                                 .shapes = {box({0.25f, 0.25f}, {0.125f, -0.125f})},
                                 .label = "crumble",
                                 .layer = Layers::WALLS};
}  // namespace

void CrumbleTile::registerTemplate() {
    quorvex::registerTemplate(CRUMBLE, [](engine::GameObject& o) {
        auto& tile = o.add<CrumbleTile>();
        tile.spriteRenderer = o.get<engine::SpriteRenderer>();
        tile.animSprites = engine::Resources::frameList("tile_crumble.animSprites");
        tile.show(0);
    });
}

void CrumbleTile::show(std::int32_t index) {
    if (spriteRenderer && index >= 0 && index < static_cast<std::int32_t>(animSprites.size())) {
        spriteRenderer->setSprite(animSprites[static_cast<std::size_t>(index)]);
    }
}

void CrumbleTile::crumble() {
    if (crumbleTimer == 0) crumbleTimer = 1;
}

void CrumbleTile::onCollisionEnter(const engine::Contact& contact) {
    if (contact.other && contact.other->get<Character>()) crumble();
}

void CrumbleTile::fixedUpdate() {
    if (crumbleTimer < 1) return;
    const std::int32_t t = crumbleTimer++;
    show(t / FRAME_STEPS * FRAME_STEPS);
    if (crumbleTimer == SOUND_AT) playGameSound(&Persistent::crumbleAudioClip, 0.6f);
    if (crumbleTimer >= GONE_AT) gameObject().setActive(false);
}

}  // namespace quorvex
