/*
 * Owns the Box2D world and runs the physics step: objects are copied into their bodies, Box2D
 * solves, the results are copied back, and then contacts are delivered. A body's user data points
 * at its PhysicsBody, which is how walks over the world's body list reach the engine's side.
 * Contact listening and filtering both go to `contacts_`, which stays in place when reset replaces
 * the world.
 */
#include "engine/detail/PhysicsWorld.hpp"

#include <numbers>

#include "engine/Collider.hpp"
#include "engine/GameObject.hpp"
#include "engine/Physics.hpp"

namespace engine {

namespace {

constexpr float degToRad = std::numbers::pi_v<float> / 180.0f;

detail::PhysicsBody& bodyOf(b2Body* b) {
    return *reinterpret_cast<detail::PhysicsBody*>(b->GetUserData().pointer);
}

}  // namespace

b2BodyType PhysicsWorld::bodyType(Rigidbody::Type type) {
    switch (type) {
        case Rigidbody::Type::Dynamic:
            return b2_dynamicBody;
        case Rigidbody::Type::Kinematic:
            return b2_kinematicBody;
        case Rigidbody::Type::Static:
            break;
    }
    return b2_staticBody;
}

PhysicsWorld& PhysicsWorld::instance() {
    static PhysicsWorld world;
    return world;
}

PhysicsWorld::PhysicsWorld() { makeWorld(); }

void PhysicsWorld::makeWorld() {
    world_ = std::make_unique<b2World>(b2Vec2{Physics::gravity.x, Physics::gravity.y});
    world_->SetContactListener(&contacts_);
    world_->SetContactFilter(&contacts_);
}

// The Box2D body stores the address of the PhysicsBody, so that object must live until
// destroyBody; moving the unique_ptr doesn't change the address. The body starts without fixtures.
std::unique_ptr<detail::PhysicsBody> PhysicsWorld::createBody(GameObject& anchor,
                                                              Rigidbody::Type type,
                                                              Rigidbody* rigidbody) {
    auto pb = std::make_unique<detail::PhysicsBody>();
    pb->anchor = &anchor;
    pb->rigidbody = rigidbody;
    pb->synced = anchor.worldTransform();
    b2BodyDef def;
    def.type = bodyType(type);
    def.position = {pb->synced.tx, pb->synced.ty};
    def.angle = pb->synced.rotationDegrees() * degToRad;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(pb.get());
    pb->body = world_->CreateBody(&def);
    return pb;
}

void PhysicsWorld::destroyBody(std::unique_ptr<detail::PhysicsBody> body) {
    // Box2D reports ended contacts during this call, so the PhysicsBody is still alive here and is
    // freed on return.
    world_->DestroyBody(body->body);
}

void PhysicsWorld::step(float dt) {
    // Written this way round, the test also rejects NaN.
    if (!(dt > 0)) return;
    world_->SetGravity({Physics::gravity.x, Physics::gravity.y});
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) bodyOf(b).followObject(dt);
    world_->Step(dt, velocityIterations, positionIterations);
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) bodyOf(b).writeBack();
    contacts_.recordTouching(*world_);
    // Comes after Step and both loops, when Box2D allows bodies to be created and destroyed again.
    contacts_.deliver();
}

void PhysicsWorld::refilterAll() {
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
    }
}

void PhysicsWorld::reset() {
    // Components still in the simulation leave it and join the new one.
    std::vector<Rigidbody*> rigidbodies;
    std::vector<Collider*> colliders;
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
        detail::PhysicsBody& pb = bodyOf(b);
        if (pb.rigidbody) rigidbodies.push_back(pb.rigidbody);
        for (const auto& a : pb.attached) colliders.push_back(a.collider);
    }
    for (Collider* c : colliders) c->detach();
    for (Rigidbody* r : rigidbodies) r->leaveSimulation();
    contacts_.clear();
    contacts_.layerMasks.fill(Physics::allLayers);
    // Set before makeWorld, which reads it.
    Physics::gravity = Physics::defaultGravity;
    world_.reset();
    makeWorld();
    for (Rigidbody* r : rigidbodies) r->enterSimulation();
    for (Collider* c : colliders) {
        // A collider that got a body while the rigidbodies entered must not be attached twice.
        if (!c->body_) c->attach();
    }
}

}  // namespace engine
