/*
 * Keeps the scene tree consistent as objects are reparented, switched on or off, moved and given
 * components. Changes are pushed down the tree: refreshActive carries activity to descendants,
 * while markWorldDirty only flags their cached transforms. worldTransform later rebuilds those on
 * demand, parents first.
 */
#include "engine/GameObject.hpp"

#include <algorithm>

#include "engine/World.hpp"

namespace engine {

GameObject::~GameObject() = default;

void GameObject::setParent(GameObject* parent) {
    if (parent == parent_ || parent == this) return;
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    } else {
        // An object without a parent is listed in the world's roots, so it must leave one list
        // before it joins another.
        world_.removeRoot(this);
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
    } else {
        world_.roots_.push_back(this);
    }
    markWorldDirty();
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::setActive(bool active) {
    activeSelf_ = active;
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::refreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    // Stored before the hooks run, so they read the new state.
    activeInHierarchy_ = now;
    for (auto& c : components_) {
        if (now) {
            world_.enable(*c);
        } else if (c->activeSlot_ >= 0) {
            world_.disable(*c);
        }
    }
    // Copy: a hook may reparent while we walk.
    const std::vector<GameObject*> kids = children_;
    for (GameObject* child : kids) child->refreshActive(now);
}

const Transform2D& GameObject::worldTransform() const {
    if (worldDirty_) {
        const Transform2D local = Transform2D::fromTRS(localPosition_, localRotation_, localScale_);
        worldCache_ = parent_ ? parent_->worldTransform() * local : local;
        worldDirty_ = false;
    }
    return worldCache_;
}

void GameObject::markWorldDirty() {
    if (worldDirty_) return;
    worldDirty_ = true;
    for (GameObject* child : children_) child->markWorldDirty();
}

void GameObject::setPosition(Vec3 world) {
    if (!parent_) {
        setLocalPosition(world);
        return;
    }
    const Transform2D inv = parent_->worldTransform().inverse();
    const Vec2 p = inv.apply(world.xy());
    // Depth is converted apart from x and y: under a parent at depth 2 with depth scale 1, world
    // depth 5 becomes -2 + 1 * 5 = 3.
    setLocalPosition({p.x, p.y, inv.tz + inv.sz * world.z});
}

void GameObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    c.order_ = world_.nextComponentOrder_++;
    components_.push_back(std::move(component));
    // Runs once the component is owned and listed, so onCreate can already find it through get.
    // onCreate may also toggle the object's activity, hence the slot test below.
    c.onCreate();
    if (activeInHierarchy_ && !destroyPending_ && c.activeSlot_ < 0) world_.enable(c);
}

}  // namespace engine
