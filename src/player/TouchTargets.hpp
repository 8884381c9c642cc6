#pragma once

#include "engine/GameObject.hpp"

namespace quorvex {

// Room objects that the character's touch sets off. They live in the objects
// folder, which builds on this one, so the character's contact handler
// reaches them through these bases, found on the touched object by type.

// Coins.
class Collectible {
public:
    virtual ~Collectible() = default;
    virtual void collect() = 0;
};

// Enemies that a stomp from above destroys.
class Stompable {
public:
    virtual ~Stompable() = default;
    // Already destroyed and playing its explosion: touching it does nothing.
    virtual bool isBlowingUp() const = 0;
    virtual void destroy() = 0;
};

// Spike traps: a touch triggers them; they kill only once their spikes are out.
class TriggeredTrap {
public:
    virtual ~TriggeredTrap() = default;
    virtual void trigger() = 0;
    virtual bool getOut() const = 0;
};

// Icicles and mines: a touch sets them off (once; a later touch leaves the
// shattering or the blast running) and kills whoever touched them.
class TouchedHazard {
public:
    virtual ~TouchedHazard() = default;
    virtual void setOff() = 0;
};

// Warp pipes: the touched mouth's parent carries it.
class WarpEntrance {
public:
    virtual ~WarpEntrance() = default;
    // Moves the traveller out of the connected pipe and points it; the
    // traveller's warp cool-down keeps it from coming straight back.
    virtual void warp(engine::GameObject& traveller) = 0;
};

// Moving platforms: which way the tile last moved decides what riding its
// top does to the character's run.
class RideableTile {
public:
    enum DIRECTION { LEFT, RIGHT, UP, DOWN };
    virtual ~RideableTile() = default;
    virtual DIRECTION rideDirection() const = 0;
};

}  // namespace quorvex
