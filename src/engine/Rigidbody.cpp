/*
 * Keeps a body's settings in its own fields and mirrors them in a Box2D body that exists only
 * between enabling and disabling. Setters store the value first and pass it on if there is a body,
 * so one set while disabled takes effect at the next enterSimulation(). Whatever makes Box2D work
 * out the mass anew is followed by applyMass(), which puts the wanted mass back.
 */
#include "engine/Rigidbody.hpp"

#include "engine/Collider.hpp"
#include "engine/GameObject.hpp"
#include "engine/detail/PhysicsWorld.hpp"

namespace engine {

Rigidbody::Rigidbody() = default;
// Bodies still in the simulation at program end go with the Box2D world.
Rigidbody::~Rigidbody() = default;

void Rigidbody::onEnable() { enterSimulation(); }
void Rigidbody::onDisable() { leaveSimulation(); }

void Rigidbody::enterSimulation() {
    body_ = PhysicsWorld::instance().createBody(gameObject(), type_, this);
    b2Body& b = *body_->body;
    b.SetLinearVelocity({velocity_.x, velocity_.y});
    b.SetGravityScale(gravityScale_);
    b.SetFixedRotation(fixedRotation_);
    // Before applyMass(), which needs the mass the shapes give.
    adoptColliders(gameObject());
    applyMass();
}

void Rigidbody::leaveSimulation() {
    if (!body_) return;
    // Read while the body still exists, so that enabling again carries on at the same speed.
    velocity_ = velocity();
    // The fixtures go with the body; their colliders wait for a new one.
    for (auto& a : body_->attached) a.collider->body_ = nullptr;
    body_->attached.clear();
    PhysicsWorld::instance().destroyBody(std::move(body_));
}

void Rigidbody::adoptColliders(GameObject& object) {
    for (const auto& c : object.components()) {
        if (auto* collider = dynamic_cast<Collider*>(c.get()); collider && collider->live_) {
            collider->detach();
            collider->attach();
        }
    }
    for (GameObject* child : object.children()) {
        // A child with a Rigidbody of its own is left out with everything below it.
        if (!child->get<Rigidbody>()) adoptColliders(*child);
    }
}

void Rigidbody::applyMass() {
    if (!body_ || type_ != Type::Dynamic) return;
    b2MassData m;
    body_->body->GetMassData(&m);
    // Box2D leaves a dynamic body without shapes massless, and gravity would
    // not move it.
    const float wanted = mass_ > 0 ? mass_ : m.mass > 0 ? m.mass : shapelessMass;
    if (wanted == m.mass) return;
    // Inertia grows in step with mass: from mass 2 and inertia 3, a wanted mass of 6 gives inertia
    // 9.
    if (m.mass > 0) m.I *= wanted / m.mass;
    m.mass = wanted;
    body_->body->SetMassData(&m);
}

void Rigidbody::setType(Type type) {
    type_ = type;
    if (body_) {
        body_->body->SetType(PhysicsWorld::bodyType(type));
        applyMass();
    }
}

Vec2 Rigidbody::velocity() const {
    if (!body_) return velocity_;
    const b2Vec2 v = body_->body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody::setVelocity(Vec2 velocity) {
    velocity_ = velocity;
    if (body_) body_->body->SetLinearVelocity({velocity.x, velocity.y});
}

void Rigidbody::setGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->body->SetGravityScale(scale);
}

void Rigidbody::setFixedRotation(bool fixed) {
    fixedRotation_ = fixed;
    if (body_) {
        body_->body->SetFixedRotation(fixed);
        applyMass();
    }
}

// With a body this is the mass in force; without one, the set value, where 0 or less stands for
// the shapes' own mass.
float Rigidbody::mass() const { return body_ ? body_->body->GetMass() : mass_; }

void Rigidbody::setMass(float kilograms) {
    mass_ = kilograms;
    if (body_) {
        // Back to the shapes' mass first: after setMass(5), setMass(0) would otherwise find 5 on
        // the body and keep it.
        body_->body->ResetMassData();
        applyMass();
    }
}

void Rigidbody::sleep() {
    if (body_) body_->body->SetAwake(false);
}

void Rigidbody::wakeUp() {
    if (body_) body_->body->SetAwake(true);
}

bool Rigidbody::isAwake() const { return body_ && body_->body->IsAwake(); }

}  // namespace engine
