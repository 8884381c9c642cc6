#pragma once
#include <memory>

#include "engine/Component.hpp"
#include "engine/PhysicsMaterial.hpp"
#include "engine/Vec.hpp"

namespace engine {

namespace detail {
struct PhysicsBody;
}
class Rigidbody;

// What a collider describes, in its object's local space (before the
// object's scale and rotation).
struct ColliderShape {
    enum class Kind { Box, Circle };
    Kind kind = Kind::Box;
    Vec2 offset;
    Vec2 size;  // box: full width and height
    float radius = 0;
};

// Base of the collider shapes. A collider belongs to the body of the nearest
// Rigidbody on its object or an ancestor; without one it is a fixed wall of
// its own. Its object's scale (a negative x mirrors the offset) and rotation
// apply to the shape; the object's layer decides what it meets
// (Physics::setLayerCollision) and which queries find it.
//
// A solid collider's object receives onCollisionEnter when it starts touching
// another solid collider and onCollisionStay after every step while they
// touch and one of them is an awake dynamic body. A trigger is passed
// through; it and whatever enters it receive onTriggerEnter once per entry.
// A pair makes contacts only if one of its bodies is dynamic.
// Callbacks go to every component of the collider's object and, when the
// collider's body is a Rigidbody on an ancestor, also to every component of
// that ancestor. Contact::other is the other collider's object, otherLabel
// its label, normal points from the other collider towards this one (zero for
// triggers). They are delivered after the step, so handlers may move,
// deactivate or destroy objects.
// Changing the shape (size, radius, offset, trigger) while touching starts
// the collider's contacts anew: they enter again at the next step.
class Collider : public Component {
public:
    ~Collider() override;

    // A disabled collider touches nothing and is found by no query.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);

    const PhysicsMaterial& material() const { return material_; }
    void setMaterial(const PhysicsMaterial& material);

    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);

    // The Rigidbody whose body carries this collider, or null (own wall,
    // disabled or inactive).
    Rigidbody* attachedRigidbody() const;

    void onEnable() override;
    void onDisable() override;

protected:
    Collider();
    virtual ColliderShape shape() const = 0;
    // Subclasses call this when their dimensions change.
    void reshape();

private:
    friend class Rigidbody;
    friend struct detail::PhysicsBody;
    friend class PhysicsWorld;
    Rigidbody* findRigidbody() const;
    void attach();
    void detach();

    bool enabled_ = true;
    bool isTrigger_ = false;
    PhysicsMaterial material_;
    Vec2 offset_;
    bool live_ = false;                             // between onEnable and onDisable
    detail::PhysicsBody* body_ = nullptr;           // the body carrying this collider
    std::unique_ptr<detail::PhysicsBody> ownBody_;  // the wall body of a collider without Rigidbody
};

}  // namespace engine
