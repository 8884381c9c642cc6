#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace quorvex {

// Every key the game keeps in the settings store. All values are integers;
// an absent key reads as its default, 0 unless given here.
struct ProgressKeys {
    static constexpr std::string_view TOTAL_COINS = "total coins";
    static constexpr std::string_view BEST_SCORE = "best score";
    static constexpr std::string_view CHARACTER = "character";
    // Followed by the character's index + 1 in decimal.
    static constexpr std::string_view UNLOCKED = "unlocked";
    static constexpr std::string_view UPGRADED = "upgraded";
    static constexpr std::string_view ACTIVATED = "activated";
    static constexpr std::string_view HAS_SWIPED_UP = "has swiped up";
    static constexpr std::string_view HAS_SWIPED_LEFT = "has swiped left";
    static constexpr std::string_view HAS_SWIPED_RIGHT = "has swiped right";
    static constexpr std::string_view HAS_SEEN_CONTINUE = "has seen continue";
    static constexpr std::string_view HAS_SEEN_BONUS = "has seen bonus";
    static constexpr std::string_view ROOM_LAYOUTS_COMPLETED = "room layouts completed";
    // "lastScoreSubmitted" is HighScore's own (services sits below game).
    static constexpr std::string_view HIGHSCORE_SAVED = "highscoreSaved";
    // Sound switches: on while absent.
    static constexpr std::string_view MUSIC_ON = "music on";
    static constexpr std::string_view SFX_ON = "sfx on";
    static constexpr std::int32_t SOUND_SWITCH_DEFAULT = 1;
    // Completion records are keyed by room id (GameController::getRoomId).

    static std::string perCharacter(std::string_view prefix, std::int32_t characterIndex) {
        return std::string(prefix) + std::to_string(characterIndex + 1);
    }
};

}  // namespace quorvex
