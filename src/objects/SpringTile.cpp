#include "objects/SpringTile.hpp"

#include "engine/Rigidbody.hpp"
#include "game/Persistent.hpp"
#include "player/Character.hpp"
#include "player/GameSound.hpp"
#include "rooms/Labels.hpp"
#include "rooms/TemplateDef.hpp"
#include "rooms/WorldUnits.hpp"

namespace quorvex {

namespace {
using WorldUnits::TILE_SIZE;

// The plate sits on a coil in the lower half of the cell; the character
// standing on it has its pivot level with the cell's top, just above the
// spring's own y, so landings from above pass the spring's check.
constexpr ShapeDef LOWER_HALF =
    box({TILE_SIZE, TILE_SIZE / 2}, {TILE_SIZE / 2, -TILE_SIZE * 3 / 4});
constexpr TemplateDef SPRING =
    animatedTile(SpringTile::TEMPLATE, "spring_tile.animSprites", LOWER_HALF, Labels::SPRING);
}  // namespace

void SpringTile::registerTemplate() { registerComponentTemplate<SpringTile>(SPRING); }

void SpringTile::onCollisionEnter(const engine::Contact& contact) {
    if (contact.other && contact.other->get<Character>()) trigger(*contact.other);
}

void SpringTile::trigger(engine::GameObject& character) {
    if (timer != 0) return;
    if (gameObject().position().y > character.position().y) return;
    auto* body = character.get<engine::Rigidbody>();
    if (!body) return;
    timer = 1;
    body->setVelocity({body->velocity().x, force});
    playGameSound(&Persistent::springAudioClip, 0.8f);
}

void SpringTile::update() {
    if (timer < 1) return;
    spriteRenderer->showFrame(animSprites, timer);
    if (++timer == BOUNCE_END) {
        timer = 0;
        spriteRenderer->showFrame(animSprites, 0);
    }
}

}  // namespace quorvex
