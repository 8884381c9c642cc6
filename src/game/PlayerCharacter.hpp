#pragma once
#include <cstdint>

#include "engine/Component.hpp"
#include "engine/GameObject.hpp"
#include "engine/Vec.hpp"
#include "engine/World.hpp"

namespace quorvex {

// What the game flow needs from the player's character. The character lives
// in the player subsystem, which builds on this one, so the controller talks
// to it through this base; the character registers itself with the
// controller when it is made.
class PlayerCharacter : public engine::Component {
public:
    enum CHARACTERS : std::int32_t {
        ROSY_BOY = 0,
        KNIGHT = 1,
        RADD_BRADD = 2,
        BLUE_RODENT = 3,
        SPACEGIRL = 4,
        CLIVE = 5,
        PLUMBER = 6,
        NINJA = 7,
        MR_SMOOTH = 8,
    };
    // Bit flags of `powerups`; each character has one, in force only while it
    // is both bought and switched on.
    enum POWERUPS : std::int32_t {
        WALL_JUMP = 1,
        DOUBLE_JUMP = 2,
        SCORE_CHEAT = 4,
        JUMP_KILL = 8,
        COIN_MAGNET = 16,
        EXTRA_HIT = 32,
        TELEPORT = 64,
        DASH = 128,
        BONUS_ROOM = 256,
    };

    std::int32_t powerups = 0;
    std::int32_t disableSwipeTimer = 0;  // steps during which swipes are ignored
    engine::Vec3 enterRoomPos;           // world position where the current room was entered
    static constexpr std::int32_t TELEPORT_ROOMS = 10;  // rooms until a teleport is ready
    std::int32_t teleportRoomCounter = 0;
    engine::Ref<engine::GameObject> ninjutsuSign;  // shown once a teleport is ready

    virtual bool isDead() const = 0;
    // 0 = run left, 1 = run right.
    virtual void switchDirection(std::int32_t direction) = 0;
    // The character hit the top of the view: stop rising.
    virtual void blockCeiling() = 0;

    bool hasPowerup(POWERUPS p) const { return (powerups & p) != 0; }

protected:
    // Makes this the controller's character; the subclass calls it on creation.
    void registerWithController();
};

}  // namespace quorvex
