#pragma once
#include "engine/GameObject.hpp"
#include "engine/Resources.hpp"
#include "engine/Vec.hpp"
#include "engine/World.hpp"

namespace quorvex {

class SimpleButton;
class TextComponent;

// The parts of the score panel, made by its template before the panel opens
// and handed to it whole, so that the opening finds all of them in place.
struct ScorePanelObjects {
    engine::Ref<SimpleButton> playButton;
    engine::Ref<SimpleButton> characterSelectButton;
    engine::Ref<SimpleButton> leaderboardButton, achievementsButton;
    engine::Ref<SimpleButton> zandovoButton;
    engine::Ref<SimpleButton> highscoreButton;  // hidden at every opening
    engine::Ref<SimpleButton> shareButton;
    // Hidden at every opening and never shown.
    engine::Ref<SimpleButton> appStoreButton, playStoreButton, mobileButton, facebookButton,
        twitterButton;
    engine::Ref<engine::GameObject> newCharacter;  // the blinking new-character label
    engine::FrameList newCharSprites;              // 18 frames
    engine::Ref<TextComponent> scoreText, bestText;
    engine::Ref<engine::GameObject> characterOnButton;  // the current character on its button
    engine::FrameList characterSprites;                 // one per character id
};

}  // namespace quorvex
