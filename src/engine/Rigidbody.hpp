#pragma once
#include <memory>

#include "engine/Component.hpp"
#include "engine/Vec.hpp"

namespace engine {

namespace detail {
struct PhysicsBody;
}
class Collider;

// Makes its object a physics body. The body takes the colliders of its object
// and of descendants that have no Rigidbody of their own.
//
// The body follows its object: an object whose world position or rotation was
// set by code since the last step is moved there before the next one. Static
// and dynamic bodies jump there; kinematic bodies travel there during the
// step, at the velocity that covers the distance in it, so they push and
// carry dynamic bodies (a character rides a moving platform). After each step
// a dynamic or kinematic body writes its position back to its object.
//
// The body exists only while the object is active in the hierarchy; its
// settings (velocity included) are kept while it is away.
class Rigidbody : public Component {
public:
    enum class Type { Dynamic, Kinematic, Static };
    // Kilograms of a dynamic body with no collider (or only empty ones).
    static constexpr float shapelessMass = 1.0f;

    Rigidbody();
    ~Rigidbody() override;

    Type type() const { return type_; }
    void setType(Type type);

    // Units per second.
    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);

    // Multiplies Physics::gravity for this body.
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);

    // The game's bodies do not spin, so this starts true.
    bool fixedRotation() const { return fixedRotation_; }
    void setFixedRotation(bool fixed);

    // Mass in kilograms; 0 (the default) derives it from the colliders' areas
    // at one kilogram per square unit.
    float mass() const;
    void setMass(float kilograms);

    // A sleeping body keeps still (velocity 0) and costs nothing until
    // something touches it, code sets its velocity or moves its object, or
    // wakeUp() is called.
    // A body rests after half a second of standing still and falls asleep.
    void sleep();
    void wakeUp();
    bool isAwake() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class Collider;
    friend struct detail::PhysicsBody;
    friend class PhysicsWorld;
    void enterSimulation();
    void leaveSimulation();
    void adoptColliders(GameObject& object);
    void applyMass();

    Type type_ = Type::Dynamic;
    Vec2 velocity_;
    float gravityScale_ = 1.0f;
    bool fixedRotation_ = true;
    float mass_ = 0.0f;
    std::unique_ptr<detail::PhysicsBody> body_;  // set while in the simulation
};

}  // namespace engine
