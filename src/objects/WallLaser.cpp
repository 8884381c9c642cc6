#include "objects/WallLaser.hpp"

#include <iterator>

#include "game/GameController.hpp"
#include "objects/Laser.hpp"
#include "rooms/TemplateDef.hpp"

namespace quorvex {

namespace {
// The beam's length is set by its laser from its origin along +x.
constexpr PartDef BEAM = {
    .name = "laser", .frameList = "laser_beam.sprites", .layer = Layers::HAZARDS};

// Lasers kill through their beam's ray, not through a collider.
constexpr TemplateDef WALL_LASER = {.name = WallLaser::TEMPLATE,
                                    .frameList = "wall_laser.sprites",
                                    .part = &BEAM,
                                    .followsPath = true,
                                    .centred = true};
}  // namespace

WallLaser::WallLaser(const TemplateArt& art)
    : EntityOnPath(true), sprites(art.frames), sr(art.spriteRenderer) {}

void WallLaser::registerTemplate() {
    quorvex::registerTemplate(WALL_LASER, [](engine::GameObject& o) {
        for (engine::GameObject* child : o.children()) {
            if (child->name() == BEAM.name) child->add<Laser>();
        }
        o.add<WallLaser>(artOf(o, WALL_LASER));
    });
}

// The beam has no length until it measures one itself.
void WallLaser::onCreate() {
    for (engine::GameObject* child : gameObject().children()) {
        if (child->name() == BEAM.name) laser = child;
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
