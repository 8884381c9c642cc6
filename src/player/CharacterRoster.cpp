/*
 * Maps a character to its fixed look: names of frame lists, loop flags and one power-up flag. The
 * rows of LOOKS are found by the character's enum value, so their order must follow the enum and a
 * new character needs its row in the same place. The knight has a second look outside the table,
 * which keeps EXTRA_HIT, so losing the armour changes his frames but not his power-up.
 */
#include "player/CharacterRoster.hpp"

#include <array>

namespace quorvex {

namespace {

using PC = PlayerCharacter;

// CLIVE has run and dead frames only; he shows his run frames in the air too.
constexpr std::array<CharacterLook, 9> LOOKS = {{
    {"blue_rodent.rosy_runSprites",
     "blue_rodent.rosy_jumpSprites",
     "blue_rodent.rosy_fallSprites",
     "blue_rodent.rosy_deadSprites",
     {},
     false,
     false,
     PC::BONUS_ROOM},
    {"blue_rodent.knight_runSprites",
     "blue_rodent.knight_jumpSprites",
     "blue_rodent.knight_fallSprites",
     "blue_rodent.knight_deadSprites",
     {},
     false,
     false,
     PC::EXTRA_HIT},
    {"blue_rodent.radd_bradd_runSprites",
     "blue_rodent.radd_bradd_jumpSprites",
     "blue_rodent.radd_bradd_fallSprites",
     "blue_rodent.radd_bradd_deadSprites",
     {},
     false,
     false,
     PC::WALL_JUMP},
    {"blue_rodent.blue_runSprites",
     "blue_rodent.blue_jumpSprites",
     "blue_rodent.blue_fallSprites",
     "blue_rodent.blue_deadSprites",
     {},
     true,
     true,
     PC::COIN_MAGNET},
    {"blue_rodent.spacegirl_runSprites",
     "blue_rodent.spacegirl_jumpSprites",
     "blue_rodent.spacegirl_fallSprites",
     "blue_rodent.spacegirl_deadSprites",
     {},
     false,
     false,
     PC::DOUBLE_JUMP},
    {"blue_rodent.clive_runSprites",
     {},
     {},
     "blue_rodent.clive_deadSprites",
     {},
     true,
     true,
     PC::SCORE_CHEAT},
    {"blue_rodent.plumber_runSprites",
     "blue_rodent.plumber_jumpSprites",
     "blue_rodent.plumber_fallSprites",
     "blue_rodent.plumber_deadSprites",
     {},
     false,
     false,
     PC::JUMP_KILL},
    {"blue_rodent.ninja_runSprites",
     "blue_rodent.ninja_jumpSprites",
     "blue_rodent.ninja_fallSprites",
     "blue_rodent.ninja_deadSprites",
     {},
     true,
     false,
     PC::TELEPORT},
    {"blue_rodent.mr_smooth_runSprites", "blue_rodent.mr_smooth_jumpSprites",
     "blue_rodent.mr_smooth_fallSprites", "blue_rodent.mr_smooth_deadSprites",
     "blue_rodent.mr_smooth_getUpSprites", false, true, PC::DASH},
}};

// The knight once his extra hit has broken the armour off.
constexpr CharacterLook UNARMOURED_KNIGHT = {"blue_rodent.naked_knight_runSprites",
                                             "blue_rodent.naked_knight_jumpSprites",
                                             "blue_rodent.naked_knight_fallSprites",
                                             "blue_rodent.naked_knight_deadSprites",
                                             {},
                                             false,
                                             false,
                                             PC::EXTRA_HIT};

}  // namespace

// The reference points into constant tables that last as long as the program, so callers may keep
// it. armourLost matters for the knight alone and is ignored for the others.
const CharacterLook& CharacterRoster::look(PlayerCharacter::CHARACTERS character, bool armourLost) {
    if (character == PC::KNIGHT && armourLost) return UNARMOURED_KNIGHT;
    // The unsigned conversion lets one comparison catch both ends: a negative value becomes a huge
    // index and, like 9 or more, falls back to the first row.
    const auto i = static_cast<std::size_t>(character);
    return i < LOOKS.size() ? LOOKS[i] : LOOKS[0];
}

}  // namespace quorvex
