#pragma once
// Engine-internal: holds Box2D types.
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/ObjectId.hpp"
#include "engine/Vec.hpp"

namespace engine {

class Collider;

// Filters pairs by layer and notes contacts while Box2D steps (the world is
// locked then), to deliver them as component callbacks once the step is over.
class ContactRecorder final : public b2ContactListener, public b2ContactFilter {
public:
    // Bit b of layerMasks[a]: layers a and b collide.
    std::array<std::uint32_t, 32> layerMasks;

    ContactRecorder() { layerMasks.fill(0xFFFFFFFFu); }

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* contact) override;

    // Adds a stay callback for every touching solid pair with an awake dynamic body.
    void recordTouching(b2World& world);
    // Calls the hooks of the recorded contacts, in recording order, and forgets them.
    void deliver();
    void clear() { events_.clear(); }

private:
    enum class Kind { CollisionEnter, CollisionStay, TriggerEnter };
    struct Event {
        Kind kind;
        Collider* a;
        Collider* b;
        ObjectId aObject, bObject;
        Vec2 normal;  // from a towards b
    };
    void record(Kind kind, b2Contact& contact);
    static void deliverTo(Kind kind, Collider& self, ObjectId selfId, Collider& other,
                          ObjectId otherId, Vec2 normal);

    std::vector<Event> events_;
};

}  // namespace engine
