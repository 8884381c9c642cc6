// The saved progress and the score of a run.
#include <algorithm>

#include "engine/Settings.hpp"
#include "engine/Time.hpp"
#include "game/GameController.hpp"
#include "game/Persistent.hpp"
#include "game/ProgressKeys.hpp"

namespace quorvex {

namespace {
// The run speeds up from the sixth room on, until score 51.
constexpr std::int32_t SPEED_UP_FROM_SCORE = 6;
constexpr float SPEED_UP_PER_ROOM = 0.011f;
constexpr float MAX_TIME_SCALE = 1.5f;
// A best score this low is not worth a fanfare.
constexpr std::int32_t BEST_LABEL_MIN_BEST = 2;
}  // namespace

void GameController::loadProgress() {
    using engine::Settings;
    using K = ProgressKeys;
    // No play leaves a count below 0: a negative one is damage, read as 0.
    totalCoins = Settings::getInt(K::TOTAL_COINS, 0, 0);
    bestScore = Settings::getInt(K::BEST_SCORE, 0, 0);
    currentCharacterID = Settings::getInt(K::CHARACTER);
    // Until the first unlock is saved the store holds no character keys, and
    // reading them would lock the first character and switch every power-up off.
    if (Settings::getInt(K::perCharacter(K::UNLOCKED, 0)) != 0) {
        for (std::int32_t i = 0; i < totalCharacters; ++i) {
            const auto at = static_cast<std::size_t>(i);
            unlocked[at] = Settings::getInt(K::perCharacter(K::UNLOCKED, i));
            upgraded[at] = Settings::getInt(K::perCharacter(K::UPGRADED, i));
            activated[at] = Settings::getInt(K::perCharacter(K::ACTIVATED, i));
        }
    }
    hasSwipedUp = Settings::getInt(K::HAS_SWIPED_UP);
    hasSwipedLeft = Settings::getInt(K::HAS_SWIPED_LEFT);
    hasSwipedRight = Settings::getInt(K::HAS_SWIPED_RIGHT);
    hasSeenContinue = Settings::getInt(K::HAS_SEEN_CONTINUE);
    hasEverSeenBonusRoom = Settings::getInt(K::HAS_SEEN_BONUS);
    roomLayoutsCompleted = Settings::getInt(K::ROOM_LAYOUTS_COMPLETED, 0, 0);
}

void GameController::scoreMove() {
    Persistent& run = *Persistent::instance;
    const bool passesBest = run.score == bestScore;
    SavedProgress::countOne(run.score);
    if (passesBest && run.score > bestScore && bestScore >= BEST_LABEL_MIN_BEST)
        showBestLabelTimer = 1;
    if (run.score >= SPEED_UP_FROM_SCORE) {
        run.timeScale = std::min(run.timeScale + SPEED_UP_PER_ROOM, MAX_TIME_SCALE);
        engine::Time::setTimeScale(run.timeScale);
    }
}

}  // namespace quorvex
