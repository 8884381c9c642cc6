/*
 * Turns constant records into engine templates and builds game objects from them. Registering a
 * record files it in a name table and hands the engine a function that builds an object from the
 * record, then runs the optional behaviour callback. That order lets the callback pick up the
 * renderer the record produced. Lookups by name read the same table, so a record can be inspected
 * without building anything.
 */
#include "rooms/TemplateDef.hpp"

#include <string>
#include <unordered_map>

#include "engine/BoxCollider.hpp"
#include "engine/CircleCollider.hpp"
#include "engine/Resources.hpp"
#include "engine/Rigidbody.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/Templates.hpp"
#include "engine/World.hpp"
#include "rooms/CentredOnCell.hpp"

namespace quorvex {

namespace {

// Created on the first call, so registration does not depend on the order in which source files
// initialise their globals. Keys are views of the records' own names, not copies.
std::unordered_map<std::string_view, const TemplateDef*>& records() {
    static std::unordered_map<std::string_view, const TemplateDef*> byName;
    return byName;
}

// Needs static lifetime because framesOf returns a reference to it, which artOf passes on inside
// TemplateArt.
const engine::FrameList NO_FRAMES;

// An empty name is no list: looking it up would log a missing one.
const engine::FrameList& framesOf(std::string_view frameList) {
    return frameList.empty() ? NO_FRAMES : engine::Resources::frameList(frameList);
}

const engine::Sprite* firstArt(std::string_view sprite, std::string_view frameList) {
    if (!sprite.empty()) return engine::Resources::sprite(sprite);
    return engine::firstFrame(framesOf(frameList));
}

// Unused slots of a record's shapes array keep Kind::NONE and add no collider.
void addShape(engine::GameObject& o, const ShapeDef& shape) {
    engine::Collider* collider = nullptr;
    switch (shape.kind) {
        case ShapeDef::Kind::NONE:
            return;
        case ShapeDef::Kind::BOX:
            collider = &o.add<engine::BoxCollider>(shape.size, shape.offset);
            break;
        case ShapeDef::Kind::CIRCLE:
            collider = &o.add<engine::CircleCollider>(shape.radius, shape.offset);
            break;
    }
    collider->setTrigger(shape.trigger);
    collider->setEnabled(shape.enabled);
}

void addDisplay(engine::GameObject& o, std::string_view sprite, std::string_view frameList) {
    if (sprite.empty() && frameList.empty()) return;
    o.add<engine::SpriteRenderer>(firstArt(sprite, frameList));
}

}  // namespace

void buildFromDef(engine::GameObject& o, const TemplateDef& def) {
    o.setLabel(std::string(def.label));
    o.setLayer(def.layer);
    addDisplay(o, def.sprite, def.frameList);
    // The body comes first so that it carries the colliders added after it.
    if (def.body != TemplateDef::Body::NONE) {
        auto& body = o.add<engine::Rigidbody>();
        body.setType(def.body == TemplateDef::Body::DYNAMIC ? engine::Rigidbody::Type::Dynamic
                                                            : engine::Rigidbody::Type::Kinematic);
    }
    for (const ShapeDef& shape : def.shapes) addShape(o, shape);
    // The part becomes a separate child object, so it can have a label and layer different from
    // its parent's.
    if (const PartDef* part = def.part) {
        engine::GameObject& child = engine::World::instance().create(std::string(part->name), &o);
        child.setLabel(std::string(part->label));
        child.setLayer(part->layer);
        addDisplay(child, {}, part->frameList);
        addShape(child, part->shape);
    }
    if (def.centred) o.add<CentredOnCell>();
}

void registerTemplate(const TemplateDef& def,
                      std::function<void(engine::GameObject&)> addBehaviour) {
    // Registering a name again replaces the earlier record here.
    records()[def.name] = &def;
    engine::Templates::add(std::string(def.name),
                           [&def, addBehaviour = std::move(addBehaviour)](engine::GameObject& o) {
                               buildFromDef(o, def);
                               // Calling an empty std::function would throw, and plain records are
                               // registered without a callback.
                               if (addBehaviour) addBehaviour(o);
                           });
}

// Call it after buildFromDef, which adds the renderer fetched here.
TemplateArt artOf(engine::GameObject& o, const TemplateDef& def) {
    return {o.get<engine::SpriteRenderer>(), framesOf(def.frameList)};
}

void registerTemplates(std::span<const TemplateDef> defs) {
    for (const TemplateDef& def : defs) registerTemplate(def);
}

const TemplateDef* findTemplateDef(std::string_view name) {
    const auto it = records().find(name);
    return it == records().end() ? nullptr : it->second;
}

}  // namespace quorvex
