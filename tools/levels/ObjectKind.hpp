#pragma once
#include <string_view>

#include "rooms/Labels.hpp"
#include "rooms/TemplateDef.hpp"
#include "rooms/Tile.hpp"

namespace levels {

// What the object of a stored cell is to the level tools, read from the
// game's template record of what the builder makes there: a kind is deadly,
// solid or moving to the checker the day its template says so. The game's
// object templates are registered on first use.
class ObjectKind {
public:
    explicit ObjectKind(const quorvex::Tile& tile);

    // Whether a record exists; wall and backdrop pieces, the character and
    // the door's collider cells have none.
    bool known() const { return def_ != nullptr; }
    const quorvex::TemplateDef* def() const { return def_; }

    // Labelled to kill on contact ("deadly"), or to kill once sprung ("trap").
    bool kills() const;
    // Not where its layout puts it for long: it follows a path or physics
    // throws it about.
    bool moves() const;
    bool followsPath() const { return def_ && def_->followsPath; }
    // Carries a collider the character stands on and runs into.
    bool solid() const;
    // Its solid collider waits for its component to switch it on (a door
    // closing behind the character).
    bool solidLater() const;
    bool oneWay() const { return def_ && def_->oneWay; }
    bool throws() const { return labelled(quorvex::Labels::SPRING); }
    // Carries a warp trigger.
    bool warps() const;
    // Carries a beam that kills along its ray, with no collider of its own.
    bool beams() const;
    bool collected() const { return labelled(quorvex::Labels::COIN); }
    int layer() const;

private:
    bool labelled(std::string_view label) const { return def_ && def_->label == label; }

    const quorvex::TemplateDef* def_ = nullptr;
};

}  // namespace levels
