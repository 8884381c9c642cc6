#include "engine/Collider.hpp"

#include "engine/GameObject.hpp"
#include "engine/Rigidbody.hpp"
#include "engine/detail/PhysicsWorld.hpp"

namespace engine {

// A wall body still in the simulation at program end goes with the Box2D world.
Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::onEnable() {
    live_ = true;
    if (enabled_) attach();
}

void Collider::onDisable() {
    live_ = false;
    detach();
}

Rigidbody* Collider::findRigidbody() const {
    for (const GameObject* o = &gameObject(); o; o = o->parent()) {
        if (auto* rb = o->get<Rigidbody>()) return rb;
    }
    return nullptr;
}

void Collider::attach() {
    if (Rigidbody* rb = findRigidbody()) {
        // A Rigidbody not in the simulation yet (later in its object's
        // activation) adopts this collider when it enters.
        if (rb->body_) rb->body_->attach(*this);
        return;
    }
    ownBody_ = PhysicsWorld::instance().createBody(gameObject(), Rigidbody::Type::Static, nullptr);
    ownBody_->attach(*this);
}

void Collider::detach() {
    if (body_) body_->detach(*this);
    if (ownBody_) PhysicsWorld::instance().destroyBody(std::move(ownBody_));
}

void Collider::reshape() {
    if (body_) body_->rebuild(*this);
}

void Collider::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (!live_) return;
    if (enabled) {
        attach();
    } else {
        detach();
    }
}

void Collider::setTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    reshape();
}

void Collider::setMaterial(const PhysicsMaterial& material) {
    material_ = material;
    if (body_) body_->applyMaterial(*this);
}

void Collider::setOffset(Vec2 offset) {
    offset_ = offset;
    reshape();
}

Rigidbody* Collider::attachedRigidbody() const { return body_ ? body_->rigidbody : nullptr; }

}  // namespace engine
