/*
 * Turns the state of the running game into named text fields for a report, without changing the
 * game. The score comes from Persistent, the best score and coins from the controller's class-wide
 * progress, and the room and panel from the controller instance. Two helpers walk the object tree:
 * one lists the acting objects of the current room, the other counts flying bullets in the whole
 * world. Values are JSON text, with strings quoted by jsonString, and a missing run or controller
 * gives zeros, empty strings or an empty list.
 */
#include "game/GameReport.hpp"

#include <array>
#include <utility>

#include "engine/Collider.hpp"
#include "engine/GameObject.hpp"
#include "engine/Json.hpp"
#include "engine/Notice.hpp"
#include "engine/Rigidbody.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/World.hpp"
#include "game/GameController.hpp"
#include "game/Persistent.hpp"
#include "rooms/Layers.hpp"

namespace quorvex {

namespace {

// A new panel needs a row here and a larger array size; without a row its name is reported as
// empty.
constexpr std::array<std::pair<PanelHost::POPUP_ID, const char*>, 6> PANEL_NAMES = {{
    {PanelHost::NONE, "NONE"},
    {PanelHost::SCORE, "SCORE"},
    {PanelHost::CHARACTER, "CHARACTER"},
    {PanelHost::CONTINUE, "CONTINUE"},
    {PanelHost::SETTINGS, "SETTINGS"},
    {PanelHost::HIGHSCORES, "HIGHSCORES"},
}};

const char* panelName(PanelHost::POPUP_ID id) {
    for (const auto& [panel, name] : PANEL_NAMES) {
        if (panel == id) return name;
    }
    return "";
}

// Walls, backdrops and plain hazards are a picture and colliders only; an
// object with any other component acts.
bool hasBehaviour(const engine::GameObject& o) {
    // The casts also match derived classes, so every kind of collider counts as plain. An object
    // without components has no behaviour.
    for (const auto& c : o.components()) {
        const engine::Component* part = c.get();
        if (!dynamic_cast<const engine::SpriteRenderer*>(part) &&
            !dynamic_cast<const engine::Collider*>(part) &&
            !dynamic_cast<const engine::Rigidbody*>(part))
            return true;
    }
    return false;
}

// The room's children are its cells' objects, in the order they were built.
std::string roomObjects(const engine::GameObject* room) {
    std::string out = "[";
    if (room) {
        for (const engine::GameObject* o : room->children()) {
            if (o->isDestroyed() || !hasBehaviour(*o)) continue;
            const engine::Vec3 p = o->position();
            // Skipped children make a loop index useless for the comma; text beyond the opening
            // bracket shows that an object was already written.
            if (out.size() > 1) out += ", ";
            out += "{\"name\": " + engine::jsonString(o->name()) +
                   ", \"x\": " + engine::jsonNumber(p.x) + ", \"y\": " + engine::jsonNumber(p.y) +
                   ", \"rotation\": " + engine::jsonNumber(o->rotation()) +
                   ", \"active\": " + (o->activeSelf() ? "true" : "false") + "}";
        }
    }
    return out + "]";
}

// Bullets fly on their own physics layer, wherever their objects hang.
int activeBullets(const engine::GameObject& o) {
    // An inactive object switches off everything below it, so the walk can stop here. Bullets
    // waiting in the pool are inactive and add nothing.
    if (!o.activeInHierarchy()) return 0;
    int n = o.layer() == Layers::BULLETS ? 1 : 0;
    for (const engine::GameObject* child : o.children()) n += activeBullets(*child);
    return n;
}

}  // namespace

void addGameReportFields(std::map<std::string, std::string>& fields) {
    const Persistent* run = Persistent::instance.get();
    const GameController* controller = GameController::instance.get();
    fields["score"] = std::to_string(run ? run->score : 0);
    fields["bestScore"] = std::to_string(GameController::bestScore);
    fields["totalCoins"] = std::to_string(GameController::totalCoins);
    fields["nRoomsSinceRestarted"] =
        std::to_string(controller ? controller->nRoomsSinceRestarted : 0);
    // The reference to the room is checked as well as the controller, since getRoomId needs a real
    // object.
    fields["roomId"] = engine::jsonString(controller && controller->currentRoom
                                              ? GameController::getRoomId(*controller->currentRoom)
                                              : std::string());
    const PanelHost::POPUP_ID panel = controller ? controller->currentPanelId() : PanelHost::NONE;
    fields["currentPanelId"] = std::to_string(panel);
    fields["panel"] = engine::jsonString(panelName(panel));
    fields["notice"] = engine::jsonString(engine::Notice::latest());
    fields["roomObjects"] = roomObjects(controller ? controller->currentRoom.get() : nullptr);
    int bullets = 0;
    // Starts at the roots because a lent bullet hangs under a room and not under the controller.
    for (const engine::GameObject* root : engine::World::instance().roots())
        bullets += activeBullets(*root);
    fields["bullets"] = std::to_string(bullets);
}

}  // namespace quorvex
