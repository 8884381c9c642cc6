#include "objects/SpikeBall.hpp"

#include <algorithm>
#include <iterator>

#include "engine/CircleCollider.hpp"
#include "engine/Log.hpp"
#include "engine/Physics.hpp"
#include "engine/PhysicsMaterial.hpp"
#include "game/GameController.hpp"
#include "game/Persistent.hpp"
#include "objects/SpikeBallGenerator.hpp"
#include "player/GameSound.hpp"
#include "player/TouchTargets.hpp"
#include "rooms/Labels.hpp"
#include "rooms/Room.hpp"
#include "rooms/TemplateDef.hpp"

namespace quorvex {

namespace {

using WorldUnits::TILE_SIZE;

// The spike tips are 7 art pixels from the ball's centre, its pivot; the
// body stops a pixel short of them, so that with the walls' skin of 0.01
// on either side it drops into a one-cell gap even while it rocks a pixel
// either way against its edges.
constexpr float RADIUS = WorldUnits::pixels(6);
// The wall probes sit just beyond the tips at the front, above and below
// the centre, so they meet a wall before the ball does and never the floor;
// the floor probe sits just below the lowest tip.
constexpr float PROBE_REACH = RADIUS + WorldUnits::pixels(1);
constexpr float PROBE_SPREAD = WorldUnits::pixels(3);

struct ChildPoint {
    const char* name;
    engine::Vec3 at;
};
constexpr ChildPoint COL_RIGHT1 = {"colRight1", {PROBE_REACH, PROBE_SPREAD, 0}};
constexpr ChildPoint COL_RIGHT2 = {"colRight2", {PROBE_REACH, -PROBE_SPREAD, 0}};
constexpr ChildPoint GROUND = {"ground", {0, -PROBE_REACH, 0}};
// The spark art's pivot is its contact point under the ball.
constexpr ChildPoint SPARK = {"spark", {0, -RADIUS, 0}};
constexpr std::string_view SPARK_FRAMES = "spike_ball.sparkSprites";

constexpr TemplateDef SPIKE_BALL = {.name = SpikeBall::TEMPLATE,
                                    .frameList = "spike_ball.sprites",
                                    .shapes = {circle(RADIUS, {0, 0})},
                                    .label = Labels::DEADLY,
                                    .layer = Layers::HAZARDS,
                                    .body = TemplateDef::Body::DYNAMIC,
                                    .centred = true};

engine::GameObject& addPoint(const ChildPoint& p, engine::GameObject& parent) {
    engine::GameObject& child = engine::World::instance().create(p.name, &parent);
    child.setLocalPosition(p.at);
    return child;
}

}  // namespace

SpikeBall::SpikeBall(const TemplateArt& art)
    : sprites(art.frames),
      sr(art.spriteRenderer),
      groundCollisionMask(engine::Physics::layerBit(Layers::WALLS)),
      sparkSprites(engine::Resources::frameList(SPARK_FRAMES)) {}

void SpikeBall::registerTemplate() {
    quorvex::registerTemplate(SPIKE_BALL, [](engine::GameObject& o) {
        // It rolls at the speed it is given; friction would only brake it.
        engine::PhysicsMaterial slick;
        slick.friction = 0;
        slick.bounciness = 0;
        if (auto* shape = o.get<engine::CircleCollider>()) shape->setMaterial(slick);
        SpikeBall& ball = o.add<SpikeBall>(artOf(o, SPIKE_BALL));
        ball.colRight1 = &addPoint(COL_RIGHT1, o);
        ball.colRight2 = &addPoint(COL_RIGHT2, o);
        ball.ground = &addPoint(GROUND, o);
        engine::GameObject& spark = addPoint(SPARK, o);
        ball.sparkSr = &spark.add<engine::SpriteRenderer>(engine::firstFrame(ball.sparkSprites));
        spark.setActive(false);
        ball.spark = &spark;
        ball.body = o.get<engine::Rigidbody>();
    });
}

// On its first step or frame, once the builder or a mouth has put it in its room.
void SpikeBall::start() {
    started_ = true;
    engine::GameObject& o = gameObject();
    parent = o.parent();
    roomScript = parent ? parent->get<Room>() : nullptr;
    roomData = roomScript ? roomScript->roomData : nullptr;
    const bool mirrored = roomScript && roomScript->flipped;
    if (mirrored) {
        goingLeft = true;
        if (fromGenerator) {
            const engine::Vec3 s = o.localScale();
            o.setLocalScale({-s.x, s.y, s.z});
        }
    }
    if (fromGenerator) return;
    // From its cell's centre (CentredOnCell, which comes first, has put it
    // there) to the floor it rests on.
    o.setLocalPosition(o.localPosition() + engine::Vec3{mirrored ? -TILE_SIZE : TILE_SIZE,
                                                        -TILE_SIZE - PLACED_SINK, 0});
}

void SpikeBall::update() {
    if (!started_) start();
}

bool SpikeBall::touches(const engine::Ref<engine::GameObject>& probe) const {
    return probe && engine::Physics::overlapCircle(probe->position().xy(), PROBE_RADIUS,
                                                   groundCollisionMask) != nullptr;
}

void SpikeBall::fixedUpdate() {
    if (!started_) start();
    GameController* gc = GameController::instance.get();
    engine::Rigidbody* b = body.get();
    if (!gc || !b) return;
    if (!parent || parent.get() != gc->currentRoom.get()) {
        b->setVelocity({0, 0});
        b->setGravityScale(0);
        return;
    }
    ++timer;
    b->setGravityScale(GRAVITY_SCALE);
    if (warpTimer > 0 && ++warpTimer == WARP_COOL_DOWN_END) warpTimer = 0;

    const bool onFloor = touches(ground);
    if (onFloor && !groundCollideLast) {
        gc->screenShake(LANDING_SHAKE, 0);
        playGameSound(&Persistent::enemyExplosionAudioClip, LANDING_VOLUME);
    }
    groundCollideLast = onFloor;
    // Rooms after a run's first hold their layout balls a moment, so that
    // one rolling from the entrance does not meet the character at the door.
    if (!fromGenerator && timer < HOLD_STEPS && onFloor && gc->nRoomsSinceRestarted >= 1) {
        b->setVelocity({0, 0});
        b->setGravityScale(0);
        return;
    }
    const bool scraping = onFloor && destroyTimer == 0;
    if (scraping) hasTouchedGround = true;
    if (spark) spark->setActive(scraping);
    roll();
    if (touches(colRight1) || touches(colRight2)) switchDirection();

    if (sr && !sprites.empty()) sr->showFrame(sprites, (timer / 2) % std::ssize(sprites));
    if (sparkSr && !sparkSprites.empty())
        sparkSr->showFrame(sparkSprites, timer % std::ssize(sparkSprites));
    if (destroyTimer > 0 && ++destroyTimer == DESTROY_AT) {
        engine::Log::write("destroy spike ball");
        engine::World::instance().destroy(gameObject());
    }
}

// Only the horizontal speed is the ball's own; gravity does the rest.
void SpikeBall::roll() {
    engine::Vec2 v = body->velocity();
    if (v.y < FAST_FALL) {
        v.x *= FALL_DAMPING;
    } else {
        v.x = hasTouchedGround ? (goingLeft ? -SPEED : SPEED) : 0;
    }
    v.y = std::max(v.y, MAX_FALL_SPEED);
    body->setVelocity(v);
}

void SpikeBall::switchDirection() {
    if (fromGenerator && timer < NO_TURN_STEPS) return;
    goingLeft = !goingLeft;
    engine::GameObject& o = gameObject();
    const engine::Vec3 s = o.localScale();
    o.setLocalScale({goingLeft ? -1.0f : 1.0f, s.y, s.z});
}

// Both kinds of trigger are parts of the object that acts on the ball.
void SpikeBall::onTriggerEnter(const engine::Contact& contact) {
    engine::GameObject* owner = contact.other ? contact.other->parent() : nullptr;
    if (!owner) return;
    if (contact.otherLabel == Labels::CLOSE_TUNNEL) {
        swallow(owner->get<SpikeBallGenerator>());
    } else if (contact.otherLabel == Labels::TELEPORTER) {
        if (WarpEntrance* pipe = owner->get<WarpEntrance>()) warp(*pipe);
    }
}

void SpikeBall::swallow(SpikeBallGenerator* mouth) {
    if (!mouth || mouth->rotation != SpikeBallGenerator::SWALLOWING) return;
    mouth->open();
    if (destroyTimer != 0 || !body) return;
    destroyTimer = 1;
    engine::Vec2 v = body->velocity();
    v.y = std::max(v.y, SWALLOWED_FALL_SPEED);
    body->setVelocity(v);
}

void SpikeBall::warp(WarpEntrance& pipe) {
    if (warpTimer <= 0) pipe.warp(gameObject());
}

}  // namespace quorvex
