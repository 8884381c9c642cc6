#include "engine/detail/ContactRecorder.hpp"

#include "engine/Collider.hpp"
#include "engine/GameObject.hpp"
#include "engine/Physics.hpp"
#include "engine/Rigidbody.hpp"
#include "engine/World.hpp"

namespace engine {

namespace {

Collider& colliderOf(b2Fixture* f) {
    return *reinterpret_cast<Collider*>(f->GetUserData().pointer);
}

std::size_t layerIndex(int layer) { return static_cast<std::size_t>(Physics::clampLayer(layer)); }

bool awakeDynamic(const b2Body* b) { return b->GetType() == b2_dynamicBody && b->IsAwake(); }

// Calls one hook on every component the object had when the delivery began.
// A hook may deactivate or even destroy the object; the rest are then skipped.
template <class Hook>
void callComponents(GameObject& object, Hook hook) {
    const ObjectId id = object.id();
    const std::size_t n = object.components().size();
    for (std::size_t i = 0; i < n; ++i) {
        if (World::instance().find(id) != &object || !object.activeInHierarchy()) return;
        hook(*object.components()[i]);
    }
}

}  // namespace

bool ContactRecorder::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const std::size_t la = layerIndex(colliderOf(a).gameObject().layer());
    const std::size_t lb = layerIndex(colliderOf(b).gameObject().layer());
    return (layerMasks[la] >> lb) & 1u;
}

void ContactRecorder::BeginContact(b2Contact* contact) {
    const bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    record(trigger ? Kind::TriggerEnter : Kind::CollisionEnter, *contact);
}

void ContactRecorder::record(Kind kind, b2Contact& contact) {
    Collider& a = colliderOf(contact.GetFixtureA());
    Collider& b = colliderOf(contact.GetFixtureB());
    Vec2 normal;
    if (kind != Kind::TriggerEnter) {
        b2WorldManifold m;
        contact.GetWorldManifold(&m);
        normal = {m.normal.x, m.normal.y};
    }
    events_.push_back({kind, &a, &b, a.gameObject().id(), b.gameObject().id(), normal});
}

void ContactRecorder::recordTouching(b2World& world) {
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
        const b2Fixture* a = c->GetFixtureA();
        const b2Fixture* b = c->GetFixtureB();
        // Resting bodies send nothing, so a settled pile costs no callbacks.
        const bool quiet = !awakeDynamic(a->GetBody()) && !awakeDynamic(b->GetBody());
        if (c->IsTouching() && !a->IsSensor() && !b->IsSensor() && !quiet) {
            record(Kind::CollisionStay, *c);
        }
    }
}

void ContactRecorder::deliver() {
    std::vector<Event> events;
    events.swap(events_);
    for (const Event& e : events) {
        deliverTo(e.kind, *e.a, e.aObject, *e.b, e.bObject, Vec2{} - e.normal);
        deliverTo(e.kind, *e.b, e.bObject, *e.a, e.aObject, e.normal);
    }
    // Keep the capacity for the next step.
    events.clear();
    if (events_.empty()) events_.swap(events);
}

void ContactRecorder::deliverTo(Kind kind, Collider& self, ObjectId selfId, Collider& other,
                                ObjectId otherId, Vec2 normal) {
    World& world = World::instance();
    GameObject* me = world.find(selfId);
    GameObject* them = world.find(otherId);
    // An earlier callback of this step may have destroyed either side, or
    // disabled or deactivated the receiving one.
    if (!me || !them || !me->activeInHierarchy() || !self.enabled()) return;
    const Contact contact{them, &other, them->label(), normal};
    auto hook = [&](Component& c) {
        switch (kind) {
            case Kind::CollisionEnter:
                c.onCollisionEnter(contact);
                break;
            case Kind::CollisionStay:
                c.onCollisionStay(contact);
                break;
            case Kind::TriggerEnter:
                c.onTriggerEnter(contact);
                break;
        }
    };
    Rigidbody* body = self.attachedRigidbody();
    GameObject* bodyObject = body && &body->gameObject() != me ? &body->gameObject() : nullptr;
    const ObjectId bodyId = bodyObject ? bodyObject->id() : ObjectId{};
    callComponents(*me, hook);
    if (bodyObject && world.find(bodyId) == bodyObject) callComponents(*bodyObject, hook);
}

}  // namespace engine
