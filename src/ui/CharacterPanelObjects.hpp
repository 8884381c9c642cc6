#pragma once
#include <array>
#include <string_view>

#include "engine/GameObject.hpp"
#include "engine/Resources.hpp"
#include "engine/World.hpp"
#include "game/SavedProgress.hpp"

namespace quorvex {

class SimpleButton;
class TextComponent;

// The parts of the character panel, made by its template before the panel
// opens and handed to it whole.
struct CharacterPanelObjects {
    engine::Ref<SimpleButton> backButton, leftButton, rightButton, selectButton, unlockButton;
    engine::Ref<SimpleButton> upgradeGreenButton;
    engine::Ref<SimpleButton> upgradePlate;  // shows the power-up; pressing it switches it
    engine::Ref<engine::GameObject> activatedSymbol;
    engine::FrameList activatedSymbolSprites;  // [0] switched on, [1] switched off
    engine::FrameList powerupSprites;          // one per character
    engine::Ref<engine::GameObject> upgradeStars;
    engine::FrameList upgradeStarsSprites;  // at least 53 entries; empty ones are skipped
    // The holder of the shown character: its own display shows the fall.
    engine::Ref<engine::GameObject> character;
    // Idle animation templates by character id.
    std::array<std::string_view, SavedProgress::totalCharacters> idleTemplates;
    engine::Ref<engine::GameObject> portrait;
    engine::FrameList portraitSprites, portraitShadowSprites;
    engine::Ref<engine::GameObject> coinSymbol;
    engine::Ref<TextComponent> textCost;
    engine::Ref<engine::GameObject> cryo;  // the front of the tube
    engine::FrameList cryoUnavailableSprites, cryoIdleSprites, cryoOpenSprites;
    engine::Ref<engine::GameObject> trapDoor;
    engine::FrameList trapDoorSprites;  // 6 frames of the door opening
};

}  // namespace quorvex
