/*
 * Stores named build functions and creates objects from them: instantiation by name looks up the
 * template, has World create the object, then lets the build function fill it.
 */
#include "engine/Templates.hpp"

#include "engine/GameObject.hpp"
#include "engine/Log.hpp"
#include "engine/World.hpp"

namespace engine {

namespace {
// Created on first call, so other static initialisers can already register templates.
std::vector<std::unique_ptr<ObjectTemplate>>& registry() {
    static std::vector<std::unique_ptr<ObjectTemplate>> templates;
    return templates;
}
}  // namespace

GameObject& ObjectTemplate::instantiate(Vec3 at, GameObject* parent) const {
    GameObject& o = World::instance().create(name, parent);
    o.setLocalPosition(at);
    // Runs last, so it sees the parent and position and may change them; an empty function is
    // skipped.
    if (build) build(o);
    return o;
}

const ObjectTemplate& Templates::add(std::string name, std::function<void(GameObject&)> build) {
    for (auto& t : registry()) {
        if (t->name == name) {
            t->build = std::move(build);
            return *t;
        }
    }
    // Each template has its own allocation, so returned references survive growth of the vector,
    // though not clear().
    registry().push_back(
        std::make_unique<ObjectTemplate>(ObjectTemplate{std::move(name), std::move(build)}));
    return *registry().back();
}

const ObjectTemplate* Templates::find(std::string_view name) {
    for (const auto& t : registry()) {
        if (t->name == name) return t.get();
    }
    return nullptr;
}

GameObject* Templates::instantiate(std::string_view name, Vec3 at, GameObject* parent) {
    const ObjectTemplate* t = find(name);
    if (!t) {
        Log::write("missing template " + std::string(name));
        return nullptr;
    }
    return &t->instantiate(at, parent);
}

void Templates::clear() { registry().clear(); }

const std::vector<std::unique_ptr<ObjectTemplate>>& Templates::all() { return registry(); }

}  // namespace engine
