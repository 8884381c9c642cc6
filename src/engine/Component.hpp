#pragma once
#include <cstdint>
#include <string_view>

#include "engine/Vec.hpp"

namespace engine {

class GameObject;
class Collider;

// What a contact callback learns about the other party.
struct Contact {
    GameObject* other = nullptr;
    Collider* otherCollider = nullptr;
    std::string_view otherLabel;
    Vec2 normal;  // pointing from the other collider towards this one
};

// Behaviour attached to a GameObject. Hooks run only while the object is
// active in the hierarchy, in creation order of the components.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *owner_; }
    // Unique and increasing over the program's life; breaks ties deterministically.
    std::uint64_t creationOrder() const { return order_; }

    // Called once, right after the component is added (the object may be
    // inactive; onCreate still runs so templates can finish their set-up).
    virtual void onCreate() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void onCollisionEnter(const Contact&) {}
    virtual void onCollisionStay(const Contact&) {}
    virtual void onTriggerEnter(const Contact&) {}
    // The object became active / inactive in the hierarchy (engine services
    // such as physics bodies and sprite displays use it to join or leave their
    // sets; game code rarely needs it).
    virtual void onEnable() {}
    virtual void onDisable() {}

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    std::uint64_t order_ = 0;       // creation order, for deterministic calls
    std::int32_t activeSlot_ = -1;  // index in the world's active list, -1 if not there
};

}  // namespace engine
