#pragma once
#include "engine/GameObject.hpp"
#include "engine/Resources.hpp"
#include "engine/World.hpp"
#include "game/Clickable.hpp"
#include "game/NumberDisplay.hpp"
#include "game/PanelHost.hpp"
#include "game/SceneFader.hpp"

namespace quorvex {

// The objects of the game scene that the controller drives, made by the
// scene builder before the controller and handed to it whole, so that the
// controller's start-up finds all of them in place.
struct GameSceneObjects {
    engine::Ref<engine::GameObject> camera;  // carries the view and, as children, the counters
    engine::Ref<SceneFader> transition;
    engine::Ref<engine::GameObject> darkBackground;  // dims the rooms behind a panel
    engine::Ref<PanelHost> popup;                    // empty: no panel can be open
    engine::Ref<NumberDisplay> scoreText;
    engine::Ref<NumberDisplay> coinText;
    engine::Ref<engine::GameObject> coinSymbol;  // shows one frame of coinSprites
    engine::Ref<Clickable> cogButton;            // the pause button
    engine::Ref<engine::GameObject> pauseMenu;   // shown while paused
    engine::Ref<engine::GameObject> bestLabel;
    engine::Ref<engine::GameObject> levelTickIcon;
    engine::FrameList coinSprites;       // 8 frames of the turning coin
    engine::FrameList bestLabelSprites;  // frame 0: the label
    engine::Ref<NumberDisplay> countdown;
    // Effects the character drives; inactive until it shows them.
    engine::Ref<engine::GameObject> landingPuff;
    engine::Ref<engine::GameObject> wallImpact;
    engine::Ref<engine::GameObject> skateboard;
    engine::Ref<engine::GameObject> deathImpact;
    engine::Ref<engine::GameObject> tutorial;
};

}  // namespace quorvex
