/*
 * Casts a ray from the beam's origin on each step of its room and fits the beam to what it meets.
 * direction() supplies the ray, the hit distance sets the beam's x scale, and placeSpark() puts
 * the spark at the end. onCreate() instantiates the spark from the template that
 * registerTemplate() registers, and finds the room that fixedUpdate() compares with the current
 * one.
 */
#include "objects/Laser.hpp"

#include <cmath>
#include <iterator>
#include <numbers>

#include "engine/Templates.hpp"
#include "engine/Transform2D.hpp"
#include "game/GameController.hpp"
#include "game/Persistent.hpp"
#include "player/Character.hpp"
#include "player/GameSound.hpp"

namespace quorvex {

namespace {
constexpr TemplateDef SPARK = {.name = Laser::SPARK_TEMPLATE,
                               .frameList = "laser_beam.sparkSprites"};
constexpr float SAME_POINT = 0.00001f;  // units: closer than this is no direction
constexpr float DEGREES_PER_RADIAN = 180 / std::numbers::pi_v<float>;

// Gives the zero vector for two points that practically coincide, which avoids dividing by zero.
engine::Vec2 unit(engine::Vec2 v) {
    const float length = std::hypot(v.x, v.y);
    return length < SAME_POINT ? engine::Vec2{} : engine::Vec2{v.x / length, v.y / length};
}
}  // namespace

Laser::Laser(engine::GameObject& base, bool turning)
    : baseTile(&base),
      sprites(engine::Resources::frameList(BEAM.frameList)),
      sparkSprites(engine::Resources::frameList(SPARK.frameList)),
      rotating(turning) {}

void Laser::registerTemplate() { quorvex::registerTemplate(SPARK); }

void Laser::onCreate() {
    engine::GameObject& beam = gameObject();
    sr.reset(beam.get<engine::SpriteRenderer>());
    spark.reset(engine::Templates::instantiate(SPARK_TEMPLATE, {}, baseTile.get()));
    sparkSr.reset(spark ? spark->get<engine::SpriteRenderer>() : nullptr);
    // The beam's parent is its emitter, and the emitter's parent is the room.
    parent.reset(beam.parent() ? beam.parent()->parent() : nullptr);
}

engine::Vec2 Laser::direction() const {
    const engine::Vec3 from = gameObject().position();
    if (const engine::GameObject* point = directionPoint.get())
        return unit((point->position() - from).xy());
    // The beam's own x axis in world space, brought to length 1 whatever length the transform
    // gives it.
    return unit(gameObject().worldTransform().applyVector({1, 0}));
}

void Laser::fixedUpdate() {
    const GameController* gc = GameController::instance.get();
    if (!gc || !parent || parent.get() != gc->currentRoom.get()) return;
    if (gc->changingRoomTimer == ROOM_SOUND_STEP)
        playGameSound(&Persistent::laserAudioClip, SOUND_VOLUME);

    engine::GameObject& beam = gameObject();
    const engine::Vec2 from = beam.position().xy();
    const engine::RaycastHit hit =
        engine::Physics::raycast(from, direction(), RANGE, collisionMask, false);
    engine::Vec3 scale = beam.localScale();
    if (hit.hit) {
        // The character stops the ray as a wall does, so the beam is drawn only as far as the
        // character it kills.
        if (Character* character = hit.object ? hit.object->get<Character>() : nullptr)
            character->die(&beam);
        const float d = std::hypot(hit.point.x - from.x, hit.point.y - from.y);
        // The sprite is a quarter unit long at scale 1, so a hit 2.5 units away needs scale 10.
        scale.x = SCALE_PER_UNIT * d;
        placeSpark(d, hit.normal);
    } else {
        // Scale 15 draws 3.75 units. The spark is not placed on such a step and keeps its last
        // position.
        scale.x = UNBROKEN_SCALE;
    }
    beam.setLocalScale(scale);

    // Controller steps 0 and 1 show frame 0, steps 2 and 3 frame 1, and with two frames step 4
    // starts over.
    if (sr && !sprites.empty()) sr->showFrame(sprites, (gc->timer / 2) % std::ssize(sprites));
    if (sparkSr && !sparkSprites.empty())
        sparkSr->showFrame(sparkSprites, gc->timer % std::ssize(sparkSprites));
}

void Laser::placeSpark(float d, engine::Vec2 normal) {
    engine::GameObject* s = spark.get();
    if (!s) return;
    const engine::Vec3 beam = gameObject().localPosition();
    // The base does not turn with the beam, so the end point is worked out from `rotation`: at 90
    // degrees and d = 2 the spark sits 2 units above the beam's origin. The ray follows the
    // transform instead, so the emitter has to keep the two in agreement.
    if (rotating) {
        const float a = rotation / DEGREES_PER_RADIAN;
        s->setLocalPosition({beam.x + d * std::cos(a), beam.y + d * std::sin(a), beam.z - 1});
        // Turns the spark against the surface normal: a normal pointing left (180 degrees) gives
        // 360, the same as no turn.
        s->setLocalRotation(std::atan2(normal.y, normal.x) * DEGREES_PER_RADIAN + 180);
    } else {
        // This base is turned with the beam, so the distance runs along its x axis.
        s->setLocalPosition({d + SPARK_AHEAD, -SPARK_DROP, beam.z - 1});
    }
}

}  // namespace quorvex
