/*
 * Decides, step by step, whether a cloud platform is solid, by switching its collider. The test
 * uses the character's height over the platform, less a margin taken from its picture, and its
 * vertical speed. Without a character or collider the step ends early and the collider keeps its
 * last state.
 */
#include "objects/CloudPlatform.hpp"

#include <cmath>

#include "engine/Rigidbody.hpp"
#include "game/GameController.hpp"
#include "rooms/TemplateDef.hpp"
#include "rooms/WorldUnits.hpp"

namespace quorvex {

namespace {
using WorldUnits::TILE_SIZE;

// The cloud fills the upper half of its cell; its top is the cell's top, the
// platform's own y, which the one-way rule compares with.
constexpr ShapeDef UPPER_HALF = box({TILE_SIZE, TILE_SIZE / 2}, {TILE_SIZE / 2, -TILE_SIZE / 4});
constexpr TemplateDef CLOUD = {.name = CloudPlatform::TEMPLATE,
                               .sprite = "cloud_platform",
                               .shapes = {UPPER_HALF},
                               .layer = Layers::WALLS,
                               .oneWay = true};

// The absolute value keeps the margin from going negative when the character's vertical scale is;
// with no sprite the margin is 0.
float thirdOfPictureHeight(const engine::GameObject& character) {
    const auto* display = character.get<engine::SpriteRenderer>();
    const engine::Sprite* sprite = display ? display->sprite() : nullptr;
    const float height = sprite ? WorldUnits::pixels(static_cast<float>(sprite->region.h)) : 0.0f;
    return height * std::abs(character.lossyScale().y) / 3;
}
}  // namespace

CloudPlatform::CloudPlatform(const TemplateArt& art) : spriteRenderer(art.spriteRenderer) {}

void CloudPlatform::registerTemplate() { registerComponentTemplate<CloudPlatform>(CLOUD); }

void CloudPlatform::onCreate() { collider = gameObject().get<engine::BoxCollider>(); }

void CloudPlatform::fixedUpdate() {
    const GameController* gc = GameController::instance.get();
    const PlayerCharacter* character = gc ? gc->character.get() : nullptr;
    if (!character || !collider) return;
    const engine::GameObject& c = character->gameObject();
    se = thirdOfPictureHeight(c);
    const auto* body = c.get<engine::Rigidbody>();
    const float rise = body ? body->velocity().y : 0.0f;
    // With the platform at y 1 and se 0.2, a character at 1.1 passes through (1 < 0.9 fails), and
    // one at 1.3 finds it solid if not rising.
    collider->setEnabled(gameObject().position().y < c.position().y - se && rise <= MAX_RISE);
}

}  // namespace quorvex
