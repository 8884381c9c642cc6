#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.hpp"
#include "engine/ObjectId.hpp"
#include "engine/Transform2D.hpp"
#include "engine/Vec.hpp"

namespace engine {

class World;

// A scene object: name, label, layer, activity, a place in the hierarchy, a
// transform and the components it owns. Made and destroyed through World.
class GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    ObjectId id() const { return id_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    // The label contacts compare ("deadly", "coin", ...).
    const std::string& label() const { return label_; }
    void setLabel(std::string label) { label_ = std::move(label); }
    // Physics layer, 0 to 31.
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    // Reparents keeping the local values (so the world values follow the new
    // parent). A null parent makes the object a root.
    void setParent(GameObject* parent);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // Objects marked so stay when another scene is loaded (roots only).
    bool survivesSceneLoad() const { return survivesSceneLoad_; }
    void setSurvivesSceneLoad(bool survives) { survivesSceneLoad_ = survives; }
    bool isDestroyed() const { return destroyPending_; }

    // Local transform, relative to the parent; rotation about depth in degrees.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        markWorldDirty();
    }
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees) {
        localRotation_ = degrees;
        markWorldDirty();
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        markWorldDirty();
    }

    // World values through the chain of parents, kept from one call to the
    // next until this object or one above it moves: most of a room never does.
    const Transform2D& worldTransform() const;
    Vec3 position() const { return worldTransform().position(); }
    void setPosition(Vec3 world);
    float rotation() const { return worldTransform().rotationDegrees(); }
    Vec2 lossyScale() const { return worldTransform().scale(); }

    // Adds a component and runs its onCreate.
    template <class T, class... Args>
    T& add(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    // The first component of type T (or derived from it), or null.
    template <class T>
    T* get() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    // Searches this object, then its descendants depth-first.
    template <class T>
    T* getInChildren() const {
        if (T* t = get<T>()) return t;
        for (GameObject* child : children_) {
            if (T* t = child->getInChildren<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    explicit GameObject(World& world) : world_(world) {}
    void attach(std::unique_ptr<Component> component);
    void refreshActive(bool parentActive);
    // A clean object has a clean chain above it, so a dirty one has dirty
    // objects below it, and the walk stops at the first it finds so.
    void markWorldDirty();

    World& world_;
    ObjectId id_;
    std::string name_;
    std::string label_;
    int layer_ = 0;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool survivesSceneLoad_ = false;
    bool destroyPending_ = false;
    Vec3 localPosition_;
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    mutable Transform2D worldCache_;
    mutable bool worldDirty_ = true;  // worldCache_ is stale
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
