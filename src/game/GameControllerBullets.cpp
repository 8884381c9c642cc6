// The bullet pool: bullets are made once per game scene and lent to the
// cannons of the current room, so firing never creates objects.
#include "engine/Templates.hpp"
#include "game/GameController.hpp"

namespace quorvex {

namespace {
constexpr std::string_view BULLET_TEMPLATE = "bullet_anim";
// Waiting bullets sit behind the rooms they will fly in.
constexpr engine::Vec3 POOL_POSITION{0, 0, 2};
}  // namespace

void GameController::createBulletPool() {
    for (BulletInfo& info : bullets) {
        engine::GameObject* o = engine::Templates::instantiate(BULLET_TEMPLATE);
        if (!o) return;
        o->setActive(false);
        o->setLocalPosition(POOL_POSITION);
        info.bulletScript.reset(o->get<PooledBullet>());
        info.available = true;
    }
}

engine::GameObject* GameController::createBullet(engine::Vec3 pos, std::int32_t r) {
    for (BulletInfo& info : bullets) {
        PooledBullet* bullet = info.bulletScript.get();
        if (!info.available || !bullet) continue;
        info.available = false;
        engine::GameObject& o = bullet->gameObject();
        o.setParent(currentRoom.get());
        o.setLocalRotation(o.localRotation() - static_cast<float>(bullet->rotation));
        bullet->rotation = r;
        o.setLocalPosition(pos);
        o.setLocalRotation(o.localRotation() + static_cast<float>(r));
        o.setActive(true);
        bullet->reset();
        return &o;
    }
    return nullptr;
}

void GameController::destroyBullet(const PooledBullet& bullet) {
    for (BulletInfo& info : bullets) {
        if (info.bulletScript.get() != &bullet) continue;
        info.available = true;
        bullet.gameObject().setActive(false);
    }
}

void GameController::destroyAllBullets() {
    for (BulletInfo& info : bullets) {
        if (PooledBullet* bullet = info.bulletScript.get()) destroyBullet(*bullet);
    }
}

}  // namespace quorvex
