#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Vec.hpp"

namespace engine {

class GameObject;

// A named object template: what an object is made of (components, sprites,
// colliders, label, children), as a function that fills a fresh object.
struct ObjectTemplate {
    std::string name;
    std::function<void(GameObject&)> build;

    // A new root object (or a child of `parent`) at local position `at`, named
    // after the template.
    GameObject& instantiate(Vec3 at = {}, GameObject* parent = nullptr) const;
};

// The registry of templates, looked up by name.
class Templates {
public:
    // Registers or replaces a template.
    static const ObjectTemplate& add(std::string name, std::function<void(GameObject&)> build);
    // The template of that name, or null.
    static const ObjectTemplate* find(std::string_view name);
    // Instantiates by name; null (and one log line) if there is no such template.
    static GameObject* instantiate(std::string_view name, Vec3 at = {},
                                   GameObject* parent = nullptr);
    static void clear();
    static const std::vector<std::unique_ptr<ObjectTemplate>>& all();
};

}  // namespace engine
