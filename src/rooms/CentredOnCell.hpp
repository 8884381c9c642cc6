#pragma once
#include "engine/Component.hpp"
#include "rooms/WorldUnits.hpp"

namespace quorvex {

// A room object whose pictures and colliders are centred on its pivot. The
// builder puts every pivot on its cell's top-left corner; such an object is
// turned and mirrored about its own centre, so the builder does not shift it
// back into the cell, and on its first step or frame (whichever comes first,
// so that a paused game shows it in place too) it moves half a cell right
// and down, onto the cell's centre.
//
// Objects that settle on a spot of their own (a coin) move themselves and do
// not carry this.
class CentredOnCell : public engine::Component {
public:
    static constexpr float HALF_CELL = WorldUnits::TILE_SIZE / 2;  // units

    // An object that code put in its place, not on a cell, stays there.
    void stayPut() { settled_ = true; }

    void fixedUpdate() override { settle(); }
    void update() override { settle(); }

private:
    void settle();
    bool settled_ = false;
};

}  // namespace quorvex
