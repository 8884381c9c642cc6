#pragma once
// Engine-internal: holds Box2D types. Game code uses Physics.
#include <box2d/box2d.h>

#include <memory>

#include "engine/Rigidbody.hpp"
#include "engine/detail/ContactRecorder.hpp"
#include "engine/detail/PhysicsBody.hpp"

namespace engine {

// The Box2D world behind the Physics service and the bodies in it.
class PhysicsWorld {
public:
    // Box2D's recommended solver passes; the game's stacks are shallow.
    static constexpr int velocityIterations = 8;
    static constexpr int positionIterations = 3;

    static PhysicsWorld& instance();
    static b2BodyType bodyType(Rigidbody::Type type);

    b2World& world() { return *world_; }
    ContactRecorder& contacts() { return contacts_; }

    // A body following `anchor`, placed at its world pose.
    std::unique_ptr<detail::PhysicsBody> createBody(GameObject& anchor, Rigidbody::Type type,
                                                    Rigidbody* rigidbody);
    void destroyBody(std::unique_ptr<detail::PhysicsBody> body);

    void step(float dt);
    // Re-applies the layer filter to every fixture.
    void refilterAll();
    void reset();

private:
    PhysicsWorld();
    void makeWorld();

    ContactRecorder contacts_;
    std::unique_ptr<b2World> world_;
};

}  // namespace engine
