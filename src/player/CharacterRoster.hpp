#pragma once
#include <cstdint>
#include <string_view>

#include "game/PlayerCharacter.hpp"

namespace quorvex {

// What each of the nine characters looks like and which power-up it carries:
// the frame lists (on the "blue_rodent" template), whether its jump and fall
// animations loop, and its power-up flag.
struct CharacterLook {
    std::string_view run, jump, fall, dead;
    std::string_view getUp;  // empty for all but one
    bool jumpLoop = false;
    bool fallLoop = false;
    std::int32_t powerup = 0;
};

class CharacterRoster {
public:
    // Out-of-range values get the first character's look. The knight looks
    // unarmoured once his extra hit is used.
    static const CharacterLook& look(PlayerCharacter::CHARACTERS character,
                                     bool armourLost = false);
};

}  // namespace quorvex
