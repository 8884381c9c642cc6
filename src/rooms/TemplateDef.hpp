#pragma once
#include <array>
#include <functional>
#include <span>
#include <string_view>

#include "engine/GameObject.hpp"
#include "engine/Resources.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/Vec.hpp"
#include "rooms/Layers.hpp"

namespace quorvex {

// A collider of a template, in the object's local units (before its scale
// and rotation), measured from its pivot.
struct ShapeDef {
    enum class Kind { NONE, BOX, CIRCLE };
    Kind kind = Kind::NONE;
    engine::Vec2 size{};  // box: full width and height
    float radius = 0;     // circle
    engine::Vec2 offset{};
    bool trigger = false;
    bool enabled = true;  // a disabled one waits for its component to switch it on
};

constexpr ShapeDef box(engine::Vec2 size, engine::Vec2 offset, bool trigger = false) {
    return {ShapeDef::Kind::BOX, size, 0, offset, trigger};
}
constexpr ShapeDef circle(float radius, engine::Vec2 offset, bool trigger = false) {
    return {ShapeDef::Kind::CIRCLE, {}, radius, offset, trigger};
}

// A child object of a template (a trigger zone, a beam) at the parent's pivot.
struct PartDef {
    std::string_view name{};
    std::string_view frameList{};  // first frame shown, if any
    ShapeDef shape{};
    std::string_view label{};
    int layer = Layers::DEFAULT;
};

// What a plain room object template is made of: its picture, colliders,
// label, layer and body. Components of later behaviour join the object
// through its own template function, not through this record; the two flags
// at the end say what that behaviour does to the object's place, for readers
// of the records that do not run it (the level checker).
struct TemplateDef {
    enum class Body { NONE, KINEMATIC, DYNAMIC };
    std::string_view name{};
    std::string_view sprite{};     // a single sprite, or
    std::string_view frameList{};  // a frame list whose first frame is shown
    std::array<ShapeDef, 2> shapes{};
    std::string_view label{};
    int layer = Layers::DEFAULT;
    Body body = Body::NONE;
    const PartDef* part = nullptr;
    bool followsPath = false;  // moves along the path its layout gives it
    bool oneWay = false;       // solid only for a character coming down onto it
    // The pictures and colliders are centred on the pivot: the object moves
    // onto its cell's centre (CentredOnCell).
    bool centred = false;
};

// The record of an object its layout moves along a path: a kinematic body,
// its pictures and colliders centred on the pivot.
constexpr TemplateDef onPath(TemplateDef def) {
    def.body = TemplateDef::Body::KINEMATIC;
    def.followsPath = true;
    def.centred = true;
    return def;
}

// What the component of a room object takes over from its record: the
// display the record gave the object (null only for a record without art)
// and the record's frame list (empty for a single sprite).
struct TemplateArt {
    engine::SpriteRenderer* spriteRenderer = nullptr;
    const engine::FrameList& frames;
};

// Gives an object what the record describes. Art is looked up each time, so
// a template registered before the asset root is set still finds it.
void buildFromDef(engine::GameObject& o, const TemplateDef& def);
// Registers a template that builds the record, then adds `addBehaviour`'s
// components. The record must outlive the registry.
void registerTemplate(const TemplateDef& def,
                      std::function<void(engine::GameObject&)> addBehaviour = {});
// The art of an object built from `def`.
TemplateArt artOf(engine::GameObject& o, const TemplateDef& def);
// Registers one template per record; the records must outlive the registry.
void registerTemplates(std::span<const TemplateDef> defs);
// The record the template of that name was last registered from, or null for
// names registered without one (the character, the room pieces).
const TemplateDef* findTemplateDef(std::string_view name);

// Registers the template of a room object with behaviour: the object the
// record describes, with a `C` constructed from its TemplateArt, so that
// the component shows the record's frames without naming them again. The
// record must outlive the registry.
template <class C>
void registerComponentTemplate(const TemplateDef& def) {
    registerTemplate(def, [&def](engine::GameObject& o) { o.add<C>(artOf(o, def)); });
}

}  // namespace quorvex
