#pragma once
// Engine-internal: holds Box2D types. Game code uses Rigidbody and Collider.
#include <box2d/box2d.h>

#include <vector>

#include "engine/Transform2D.hpp"
#include "engine/Vec.hpp"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

namespace detail {

inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }

// One Box2D body, the scene object it follows and the colliders it carries.
struct PhysicsBody {
    struct Attached {
        Collider* collider;
        b2Fixture* fixture;  // null while the shape is degenerate (zero scale)
        Transform2D frame;   // collider's object space -> body space, when built
        int layer;           // the object's layer the fixture was filtered with
    };

    b2Body* body = nullptr;
    GameObject* anchor = nullptr;
    Rigidbody* rigidbody = nullptr;  // null for the wall body of a lone collider
    std::vector<Attached> attached;
    // The anchor's world transform the last time body and object agreed; any
    // difference before a step means code moved the object.
    Transform2D synced;
    bool fresh = true;    // not stepped yet: jumps to its object, even if kinematic
    bool driven = false;  // kinematic, travelling to a pose set by code this step
    b2Vec2 ownVelocity;   // the driven body's velocity to restore after the step
    float ownSpin = 0;

    void attach(Collider& collider);
    void detach(Collider& collider);
    void rebuild(Collider& collider);
    void applyMaterial(const Collider& collider);

    // Before a step: follow the object (pose, scale, layers).
    void followObject(float dt);
    // After a step: hand the simulated pose to the object.
    void writeBack();

private:
    Transform2D frameOf(const Collider& collider, const Transform2D& anchorWorld) const;
    b2Fixture* makeFixture(const Collider& collider, const Transform2D& frame);
    void refreshShapes(const Transform2D& anchorWorld, bool anchorChanged);
    void moveTo(const Transform2D& world, float dt);
};

}  // namespace detail
}  // namespace engine
