#include <string>

#include "engine/BoxCollider.hpp"
#include "engine/CircleCollider.hpp"
#include "engine/PhysicsMaterial.hpp"
#include "engine/Resources.hpp"
#include "engine/Rigidbody.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/Templates.hpp"
#include "engine/World.hpp"
#include "player/Character.hpp"
#include "player/Templates.hpp"
#include "player/Tutorial.hpp"
#include "rooms/Layers.hpp"
#include "rooms/WorldUnits.hpp"

namespace quorvex {

namespace {

// Local units from the pivot, which sits 8 art pixels above the ground line
// of every figure frame. The reasons for these values are in docs/physics.md.
constexpr float FEET_LINE = -WorldUnits::pixels(8);
// Two circles carry the body: round shapes slide over the seams between the
// walls' separate boxes where a flat face could catch on a neighbour's corner.
constexpr float FOOT_RADIUS = 0.08f;
constexpr engine::Vec2 FOOT_CENTRE{0, FEET_LINE + FOOT_RADIUS};
constexpr float HEAD_RADIUS = 0.08f;
constexpr engine::Vec2 HEAD_CENTRE{0, 0.09f};
// The main collider fills the waist between them, narrower than the
// circles so that only round faces ever meet a wall.
constexpr engine::Vec2 WAIST_SIZE{0.12f, HEAD_CENTRE.y - FOOT_CENTRE.y};
constexpr engine::Vec2 WAIST_CENTRE{0, (HEAD_CENTRE.y + FOOT_CENTRE.y) / 2};
// The foot probe reaches 0.065 below the feet (0.075 with the walls' skin),
// more than one step of the fastest fall, so a landing is seen one step
// before the contact takes the speed away.
constexpr engine::Vec3 GROUND_CHECK{0, FEET_LINE - 0.025f, 0};
// The front probe sits on the circles' rim at mid-body: it touches a wall a
// step or two before the body does and never the floor.
constexpr engine::Vec3 RIGHT_CHECK{FOOT_RADIUS, 0, 0};
constexpr engine::Vec3 PUFF_POS{0, FEET_LINE, 0};
constexpr engine::Vec3 SIGN_POS{0, 0.4f, 0};
constexpr engine::Vec3 FIELD_POS{0, 0.0f, -0.1f};  // just in front of the figure

engine::GameObject& point(const char* name, engine::Vec3 at, engine::GameObject& parent) {
    engine::GameObject& child = engine::World::instance().create(name, &parent);
    child.setLocalPosition(at);
    return child;
}

const engine::Sprite* first(std::string_view list) {
    return engine::firstFrame(engine::Resources::frameList(list));
}

void buildCharacter(engine::GameObject& o) {
    o.setLayer(Layers::CHARACTER);
    auto& display = o.add<engine::SpriteRenderer>(first("blue_rodent.rosy_runSprites"));
    auto& body = o.add<engine::Rigidbody>();
    body.setGravityScale(1);
    body.setFixedRotation(true);
    // The character's velocity is set every step; friction would only eat
    // into it and make it cling to the faces it pushes against.
    engine::PhysicsMaterial slick;
    slick.friction = 0;
    slick.bounciness = 0;
    o.add<engine::BoxCollider>(WAIST_SIZE, WAIST_CENTRE).setMaterial(slick);
    auto& foot = o.add<engine::CircleCollider>(FOOT_RADIUS, FOOT_CENTRE);
    auto& head = o.add<engine::CircleCollider>(HEAD_RADIUS, HEAD_CENTRE);
    foot.setMaterial(slick);
    head.setMaterial(slick);

    engine::GameObject& field = point("magnetField", FIELD_POS, o);
    field.add<engine::SpriteRenderer>(first("blue_rodent.magnetFieldSprites")).setEnabled(false);
    engine::GameObject& sign = point("ninjutsuSign", SIGN_POS, o);
    sign.add<engine::SpriteRenderer>(engine::Resources::sprite("blue_rodent.ninjutsuSign"));
    sign.setActive(false);

    auto& c = o.add<Character>();
    c.spriteRenderer = &display;
    c.circleCollider1 = &foot;
    c.circleCollider2 = &head;
    c.groundCheck = &point("groundCheck", GROUND_CHECK, o);
    c.rightCheck = &point("rightCheck", RIGHT_CHECK, o);
    c.landingPuffPosRef = &point("landingPuffPosRef", PUFF_POS, o);
    c.magnetField = &field;
    c.ninjutsuSign = &sign;
    c.landingPuffSprites = engine::Resources::frameList("blue_rodent.landingPuffSprites");
    c.wallImpactSprites = engine::Resources::frameList("blue_rodent.wallImpactSprites");
    c.magnetFieldSprites = engine::Resources::frameList("blue_rodent.magnetFieldSprites");
    c.deathImpactSprites = engine::Resources::frameList("blue_rodent.deathImpactSprites");
    c.debrisSprites = engine::Resources::frameList("blue_rodent.debrisSprites");
    c.skateSprites = engine::Resources::frameList("blue_rodent.skateSprites");
    c.naked_knight_hitSprites = engine::Resources::frameList("blue_rodent.naked_knight_hitSprites");
    c.ninja_teleportSprites = engine::Resources::frameList("blue_rodent.ninja_teleportSprites");
    c.mr_smooth_dashSprites = engine::Resources::frameList("blue_rodent.mr_smooth_dashSprites");
}

}  // namespace

void registerPlayerTemplates() {
    engine::Templates::add(std::string(Character::TEMPLATE), buildCharacter);
    Tutorial::registerTemplate();
}

}  // namespace quorvex
