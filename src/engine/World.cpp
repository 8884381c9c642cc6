/*
 * Creates, finds and destroys objects in reusable slots, and runs update hooks over the enabled
 * components. An id pairs a slot index with a generation, so an old id fails once its slot is
 * freed. destroy() marks and queues; flushDestroyed() does the removal. enable() and disable()
 * edit the active list, which compact() tidies between passes.
 */
#include "engine/World.hpp"

#include <algorithm>

namespace engine {

World& World::instance() {
    static World world;
    return world;
}

GameObject& World::create(std::string name, GameObject* parent) {
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.object.reset(new GameObject(*this));
    GameObject& o = *slot.object;
    o.id_ = {index, slot.generation};
    o.name_ = std::move(name);
    ++liveObjects_;
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
        o.activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        roots_.push_back(&o);
    }
    return o;
}

GameObject* World::find(ObjectId id) const {
    if (id.generation == 0 || id.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.index];
    return slot.generation == id.generation ? slot.object.get() : nullptr;
}

void World::destroy(GameObject& object) {
    // Also ignores an object inside a subtree already marked, whose root is queued.
    if (object.destroyPending_) return;
    struct Mark {
        static void subtree(GameObject& o) {
            o.destroyPending_ = true;
            for (GameObject* c : o.children_) subtree(*c);
        }
    };
    Mark::subtree(object);
    pendingDestroy_.push_back(&object);
}

void World::flushDestroyed() {
    // Hooks run by destroyNow() may queue more objects, so it repeats until nothing is pending.
    while (!pendingDestroy_.empty()) {
        std::vector<GameObject*> batch;
        batch.swap(pendingDestroy_);
        // Ids are taken before anything is freed, because a later pointer in the batch may dangle
        // by its turn.
        std::vector<ObjectId> ids;
        for (GameObject* o : batch) ids.push_back(o->id());
        // A pending object may already have gone with a destroyed ancestor.
        for (ObjectId id : ids) {
            if (GameObject* o = find(id)) destroyNow(o);
        }
    }
}

void World::removeRoot(GameObject* o) {
    auto it = std::find(roots_.begin(), roots_.end(), o);
    if (it != roots_.end()) roots_.erase(it);
}

void World::destroyNow(GameObject* o) {
    // A copy, since each child erases itself from children_ as it goes.
    const std::vector<GameObject*> kids = o->children_;
    for (GameObject* child : kids) destroyNow(child);
    for (auto& c : o->components_) {
        if (c->activeSlot_ >= 0) disable(*c);
    }
    if (o->parent_) {
        auto& siblings = o->parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), o));
    } else {
        removeRoot(o);
    }
    Slot& slot = slots_[o->id_.index];
    // After this, id {3, 1} no longer matches slot 3, now at generation 2, even when the slot is
    // reused.
    ++slot.generation;
    freeSlots_.push_back(o->id_.index);
    --liveObjects_;
    slot.object.reset();
}

void World::clear() {
    pendingDestroy_.clear();
    while (!roots_.empty()) destroyNow(roots_.back());
    compact();
}

void World::enable(Component& c) {
    // A component enabled again can be older than one already listed: order 2 after order 5 calls
    // for a sort.
    if (c.order_ < maxActiveOrder_) unsorted_ = true;
    maxActiveOrder_ = std::max(maxActiveOrder_, c.order_);
    c.activeSlot_ = static_cast<std::int32_t>(active_.size());
    active_.push_back(&c);
    c.onEnable();
}

void World::disable(Component& c) {
    // Leaves a hole instead of erasing, so a running pass keeps its indices.
    active_[static_cast<std::size_t>(c.activeSlot_)] = nullptr;
    c.activeSlot_ = -1;
    ++holes_;
    c.onDisable();
}

void World::compact() {
    // Moving entries during a pass, nested ones included, could skip a component or call it twice.
    if (passDepth_ > 0 || (holes_ == 0 && !unsorted_)) return;
    std::erase(active_, nullptr);
    if (unsorted_) {
        std::sort(active_.begin(), active_.end(),
                  [](const Component* x, const Component* y) { return x->order_ < y->order_; });
    }
    for (std::size_t i = 0; i < active_.size(); ++i) {
        active_[i]->activeSlot_ = static_cast<std::int32_t>(i);
    }
    holes_ = 0;
    unsorted_ = false;
}

template <class Hook>
void World::forEachActive(Hook hook) {
    compact();
    ++passDepth_;
    // The count is fixed up front, so additions wait; indexing stays valid if push_back moves the
    // storage.
    const std::size_t n = active_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (Component* c = active_[i]) hook(*c);
    }
    --passDepth_;
}

void World::fixedUpdate() {
    forEachActive([](Component& c) { c.fixedUpdate(); });
}

void World::update() {
    forEachActive([](Component& c) { c.update(); });
}

}  // namespace engine
