#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Component.hpp"
#include "engine/Vec.hpp"
#include "ui/ScorePanelObjects.hpp"

namespace quorvex {

class InGamePopup;

// The game-over screen. Opening it settles the run: the best score, saved
// progress, score achievements, the leaderboard submission and the news that
// a new character can be bought. From here the next run starts (play button
// or space), or the character panel opens. A fresh panel is made on every
// switch to it, so all of this happens again each time it appears.
class ScorePanel : public engine::Component, public ScorePanelObjects {
public:
    static constexpr std::string_view TEMPLATE = "score_panel";
    static constexpr float CHARACTER_BUTTON_X = 0.568f;  // units, where opening puts that button
    static constexpr float PICTURE_SINK = 2;             // pixels the picture sinks with its button
    static constexpr float NEW_CHARACTER_VOLUME = 0.6f;

    explicit ScorePanel(ScorePanelObjects objects);

    // Registers the "score_panel" template: the panel's layout on the popup frame.
    static void registerTemplate();
    // "Got 12 at Quorvex! Can you beat me?! <maker's address> #Zandovo #Retro #Quorvex"
    static std::string shareMessage(std::int32_t score);

    engine::Vec3 characterPosUp, characterPosDown;
    std::int32_t timer = 0;  // frames
    bool showNewLabel = false;

    void onCreate() override;
    void update() override;

private:
    void showCharacter();
    void saveProgress() const;
    void announceNewCharacter();
    void reportScoreAchievements(std::int32_t score) const;
    void settleButtons(std::int32_t score) const;
};

}  // namespace quorvex
