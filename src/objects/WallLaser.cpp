#include "objects/WallLaser.hpp"

#include <iterator>
#include <string>

#include "game/GameController.hpp"
#include "objects/Laser.hpp"
#include "rooms/TemplateDef.hpp"
#include "rooms/WorldUnits.hpp"

namespace quorvex {

namespace {
// The beam leaves the nozzle, on the emitter's middle row; the spark's base
// sits back along it by the spark's own offset, so that the spark lands on
// the hit point.
constexpr engine::Vec3 NOZZLE{WorldUnits::pixels(7), 0, 0};
constexpr engine::Vec3 SPARK_BASE{NOZZLE.x - Laser::SPARK_AHEAD, Laser::SPARK_DROP, 0};
constexpr std::string_view SPARK_BASE_NAME = "baseTile";

// Lasers kill through their beam's ray, not through a collider.
constexpr TemplateDef WALL_LASER = {.name = WallLaser::TEMPLATE,
                                    .frameList = "wall_laser.sprites",
                                    .part = &Laser::BEAM,
                                    .followsPath = true,
                                    .centred = true};
}  // namespace

WallLaser::WallLaser(const TemplateArt& art)
    : EntityOnPath(true), sprites(art.frames), sr(art.spriteRenderer) {}

void WallLaser::registerTemplate() {
    quorvex::registerTemplate(WALL_LASER, [](engine::GameObject& o) {
        engine::GameObject& base =
            engine::World::instance().create(std::string(SPARK_BASE_NAME), &o);
        base.setLocalPosition(SPARK_BASE);
        for (engine::GameObject* child : o.children()) {
            if (child->name() != Laser::BEAM.name) continue;
            child->setLocalPosition(NOZZLE);
            child->add<Laser>(base, false);
        }
        o.add<WallLaser>(artOf(o, WALL_LASER));
    });
}

// The beam has no length until it measures one itself.
void WallLaser::onCreate() {
    for (engine::GameObject* child : gameObject().children()) {
        if (child->name() == Laser::BEAM.name) laser = child;
    }
    if (!laser) return;
    const engine::Vec3 s = laser->localScale();
    laser->setLocalScale({0, s.y, s.z});
}

void WallLaser::setup(std::int32_t r, bool, std::int32_t variant) {
    if (Laser* beam = laser ? laser->get<Laser>() : nullptr) beam->rotation = static_cast<float>(r);
    speed = variant == FAST_VARIANT ? FAST_SPEED : SLOW_SPEED;
}

void WallLaser::fixedUpdate() {
    if (!pathPoints.empty()) EntityOnPath::fixedUpdate();
    const GameController* gc = GameController::instance.get();
    if (!sr || !gc || sprites.empty()) return;
    sr->showFrame(sprites, (gc->timer / 2) % std::ssize(sprites));
}

}  // namespace quorvex
