/*
 * Answers questions about a stored cell from the template record found for its name. The
 * constructor looks the record up once and the predicates read only that, so a name without a
 * record answers false throughout and reports the default layer.
 */
#include "levels/ObjectKind.hpp"

#include <algorithm>
#include <mutex>

#include "objects/Templates.hpp"
#include "rooms/Layers.hpp"
#include "rooms/TileVocabulary.hpp"

namespace levels {

namespace {

using quorvex::ShapeDef;
namespace Labels = quorvex::Labels;

// The template the builder makes for a stored name, found as the reader
// finds it.
const quorvex::TemplateDef* recordOf(std::string_view storedName) {
    // The lookup below needs the templates registered; call_once does this a single time, even
    // with several threads.
    static std::once_flag registered;
    std::call_once(registered, quorvex::registerObjectTemplates);
    const quorvex::TileKind* kind = quorvex::TileVocabulary::find(storedName);
    return quorvex::findTemplateDef(kind ? kind->templateName : storedName);
}

// A trigger collider detects contact without blocking, so it does not count.
bool isSolid(const ShapeDef& shape) { return shape.kind != ShapeDef::Kind::NONE && !shape.trigger; }

}  // namespace

ObjectKind::ObjectKind(const quorvex::Tile& tile) : def_(recordOf(tile.tileName)) {}

bool ObjectKind::kills() const { return labelled(Labels::DEADLY) || labelled(Labels::TRAP); }

bool ObjectKind::moves() const {
    return def_ && (def_->followsPath || def_->body == quorvex::TemplateDef::Body::DYNAMIC);
}

bool ObjectKind::solid() const {
    return def_ && def_->layer == quorvex::Layers::WALLS &&
           std::any_of(def_->shapes.begin(), def_->shapes.end(), isSolid);
}

// One disabled solid shape is enough, so a kind with mixed shapes is both solid and solidLater.
bool ObjectKind::solidLater() const {
    return solid() && std::any_of(def_->shapes.begin(), def_->shapes.end(),
                                  [](const ShapeDef& s) { return isSolid(s) && !s.enabled; });
}

// The trigger may sit on the object itself or on its child part.
bool ObjectKind::warps() const {
    return labelled(Labels::TELEPORTER) ||
           (def_ && def_->part && def_->part->label == Labels::TELEPORTER);
}

bool ObjectKind::beams() const {
    return def_ && def_->part && def_->part->layer == quorvex::Layers::HAZARDS &&
           def_->part->shape.kind == ShapeDef::Kind::NONE;
}

int ObjectKind::layer() const { return def_ ? def_->layer : quorvex::Layers::DEFAULT; }

}  // namespace levels
