#pragma once
#include <array>
#include <cstdint>
#include <limits>

#include "game/PlayerCharacter.hpp"

namespace quorvex {

// The player's progress across runs, with the values a program starts with
// before anything is loaded. The game controller holds the one copy, keeps it
// for the whole program and reloads it from the settings store at every game
// scene start; the panels write it back.
struct SavedProgress {
    static constexpr std::int32_t totalCharacters = 9;
    // One entry per character, indexed by its `CHARACTERS` value.
    using PerCharacter = std::array<std::int32_t, totalCharacters>;

    std::int32_t totalCoins = 0;
    std::int32_t bestScore = 0;
    std::int32_t currentCharacterID = PlayerCharacter::ROSY_BOY;
    PerCharacter unlocked{1, 0, 0, 0, 0, 0, 0, 0, 0};
    PerCharacter upgraded{};                            // the power-up is bought
    PerCharacter activated{1, 1, 1, 1, 1, 1, 1, 1, 1};  // the bought power-up is switched on
    // 0 or 1, never set back: the player has made that swipe once.
    std::int32_t hasSwipedUp = 0;
    std::int32_t hasSwipedLeft = 0;
    std::int32_t hasSwipedRight = 0;
    std::int32_t hasSeenContinue = 0;
    std::int32_t hasEverSeenBonusRoom = 0;
    std::int32_t roomLayoutsCompleted = 0;  // distinct layout versions completed

    // Adds one to a count the game keeps (coins, score, completions), which
    // stops at the top of the 32-bit range instead of turning negative.
    static void countOne(std::int32_t& count) {
        if (count < std::numeric_limits<std::int32_t>::max()) ++count;
    }
};

}  // namespace quorvex
