#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.hpp"
#include "engine/ObjectId.hpp"

namespace engine {

// Owns every scene object of the program and the set of components whose
// objects are active in the hierarchy. Deactivated subtrees are not in that
// set, so a step costs the same however many objects lie switched off.
class World {
public:
    static World& instance();
    // Destroys everything at once (tests; program end).
    void clear();

    GameObject& create(std::string name = {}, GameObject* parent = nullptr);
    // Deferred: the object and its subtree go at the end of the frame
    // (flushDestroyed); until then it keeps working.
    void destroy(GameObject& object);
    void flushDestroyed();

    GameObject* find(ObjectId id) const;
    bool alive(ObjectId id) const { return find(id) != nullptr; }
    const std::vector<GameObject*>& roots() const { return roots_; }
    std::size_t objectCount() const { return liveObjects_; }
    std::size_t activeComponentCount() const { return active_.size() - holes_; }

    // Calls the hook on every active component in creation order. Components
    // that join during the pass wait for the next one; those that leave are
    // skipped.
    void fixedUpdate();
    void update();

    // Engine services (physics, rendering) keep their own sets in step with
    // activity through Component::onEnable/onDisable.

private:
    friend class GameObject;
    World() = default;
    void enable(Component& c);
    void disable(Component& c);
    void removeRoot(GameObject* o);
    void destroyNow(GameObject* o);
    template <class Hook>
    void forEachActive(Hook hook);
    void compact();

    struct Slot {
        std::unique_ptr<GameObject> object;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<GameObject*> roots_;
    std::vector<GameObject*> pendingDestroy_;
    std::size_t liveObjects_ = 0;
    std::uint64_t nextComponentOrder_ = 1;

    std::vector<Component*> active_;  // null = left; sorted by creation order after compact()
    std::size_t holes_ = 0;
    bool unsorted_ = false;
    std::uint64_t maxActiveOrder_ = 0;
    int passDepth_ = 0;
};

// A reference that can outlive its target: reads as null once the object
// (or the object owning the component) has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) { reset(target); }
    void reset(T* target = nullptr) {
        ptr_ = target;
        id_ = target ? owner(target)->id() : ObjectId{};
    }
    T* get() const { return ptr_ && World::instance().alive(id_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    static const GameObject* owner(const GameObject* o) { return o; }
    static const GameObject* owner(const Component* c) { return &c->gameObject(); }
    T* ptr_ = nullptr;
    ObjectId id_;
};

}  // namespace engine
