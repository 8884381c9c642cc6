#include "rooms/Templates.hpp"

#include <string>

#include "engine/GameObject.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/Templates.hpp"
#include "rooms/Labels.hpp"
#include "rooms/Room.hpp"
#include "rooms/TemplateDef.hpp"

namespace quorvex {

namespace {

// The pieces' sprites are picked by the builder from its lists; the wall
// colliders are added by the builder to the tiles on a wall mass's surface.
constexpr TemplateDef PIECES[] = {
    {.name = "tile_small", .layer = Layers::WALLS},
    {.name = "background_tile", .label = Labels::BACKGROUND},
};

void buildPiece(engine::GameObject& o, const TemplateDef& def) {
    buildFromDef(o, def);
    o.add<engine::SpriteRenderer>();
}

}  // namespace

void registerRoomTemplates() {
    engine::Templates::add("room", [](engine::GameObject& o) { o.add<Room>(); });
    for (const TemplateDef& def : PIECES) {
        engine::Templates::add(std::string(def.name),
                               [&def](engine::GameObject& o) { buildPiece(o, def); });
    }
}

}  // namespace quorvex
