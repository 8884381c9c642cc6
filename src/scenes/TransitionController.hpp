#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Resources.hpp"
#include "engine/World.hpp"
#include "game/SceneFader.hpp"

namespace engine {
class SpriteRenderer;
}

namespace quorvex {

// The black overlay in front of everything that fades a scene in when it
// starts and out before the next scene is loaded; every scene change goes
// through fadeIn. With a loading animation the next scene loads in the
// background behind the black overlay, otherwise at once when it is black.
// Counts rendered frames, so it also fades while the game is paused.
class TransitionController : public SceneFader {
public:
    static constexpr std::string_view TEMPLATE = "transition";
    // An inactive picture on the overlay's layer, in front of it, showing the
    // first loading frame: what a scene gives its controller as loadingAnim.
    static constexpr std::string_view LOADING_TEMPLATE = "loading_anim";
    static constexpr std::string_view OVERLAY_SPRITE = "transition.overlay";
    static constexpr std::string_view LOADING_SPRITES = "transition.loadingSprites";

    static constexpr std::int32_t FADING_OUT = 1;  // to black, then loading nextScene
    static constexpr std::int32_t FADING_IN = 2;   // the overlay clearing
    static constexpr float FADE_STEP = 0.1f;       // opacity per frame: ten frames a fade
    // Ten steps of 0.1 do not add up to exactly 1 in binary, and a fade
    // reversed part-way would need an eleventh frame without this slack.
    static constexpr float FADE_SLACK = 1e-4f;
    // Above every other sorting layer; the loading animation sits on it, in front.
    static constexpr int OVERLAY_SORTING_LAYER = 1000;
    static constexpr int LOADING_SORTING_ORDER = 1;
    // Views the overlay spans each way: 10 by 15 units on the 640 by 960 screen.
    static constexpr float OVERLAY_VIEWS = 3;
    static constexpr std::int32_t LOADING_FRAME_TIME = 8;  // frames each loading picture stands

    engine::SpriteRenderer* spriteRenderer = nullptr;  // the overlay, on this object
    float opacity = 1;
    std::int32_t transitionPhase = FADING_IN;
    std::string nextScene;
    bool hasCalledCoroutine = false;              // the background load has been started
    engine::Ref<engine::GameObject> loadingAnim;  // optional, shown during a background load
    engine::FrameList loadingSprites;             // its two frames
    std::int32_t timer = 0;                       // frames counted while loadingAnim exists

    void onCreate() override;
    void update() override;

    // Fades to black and then loads `scene`; a scene nobody registered is
    // refused with one log line and the current one stays in view.
    void fadeIn(std::string_view scene) override;
    // Starts loading nextScene in the background; the engine switches scenes
    // when it is done.
    void LoadLevel();

private:
    void coverScreen();
    void animateLoading();
};

}  // namespace quorvex
