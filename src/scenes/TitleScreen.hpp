#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/Component.hpp"
#include "engine/Resources.hpp"
#include "engine/World.hpp"

namespace engine {
class SpriteRenderer;
}

namespace quorvex {

class InGamePopup;
class SimpleButton;
class TransitionController;

// The objects of the title scene, made by its builder and handed over whole.
struct TitleScreenObjects {
    engine::Ref<engine::GameObject> playButton, cogButton, optionsButton;
    std::array<engine::Ref<SimpleButton>, 3>
        gameServicesButtons;  // leaderboard, achievements, more games
    engine::Ref<InGamePopup> inGamePopup;
    engine::Ref<TransitionController> transition;
    engine::Ref<engine::GameObject> logo, illustration, start;
    engine::FrameList logoSprites;   // 16 frames
    engine::FrameList startSprites;  // 21 frames
    const engine::Sprite* illustrationNormal = nullptr;
    const engine::Sprite* illustrationExtended = nullptr;
};

// The title screen: lays out the logo, the illustration and the play button
// for the screen's shape, plays the music, opens the settings popup from the
// cog, folds the games-service buttons out below the options button, and
// starts a new run from the play button. A press counts on the play button
// only when it did not begin on another control.
class TitleScreen : public engine::Component, public TitleScreenObjects {
public:
    static constexpr std::int32_t LOGO_FRAMES = 16;
    static constexpr std::int32_t START_FRAMES = 21;
    // Logo height: V - LOGO_BELOW_TOP + (a - LOGO_ASPECT) * LOGO_ASPECT_SLOPE.
    static constexpr float LOGO_BELOW_TOP = 1.046875f + 0.25f;
    static constexpr float LOGO_ASPECT = 1.333f;
    static constexpr float LOGO_ASPECT_SLOPE = -0.85f;
    static constexpr float ILLUSTRATION_TOP = 2.6328125f;  // its y is this - V
    static constexpr float TALL_ASPECT = 1.8f;             // from here on the extended illustration
    static constexpr float FOLD_STEP = 0.16f;              // optionsOpenFactor per step
    static constexpr float FOLD_SHOWN = 0.1f;              // the buttons show above this
    static constexpr float FOLD_PITCH_PIXELS = 35;
    static constexpr float MUSIC_VOLUME = 0.85f;

    SimpleButton* playButtonScript = nullptr;
    SimpleButton* cogButtonScript = nullptr;
    SimpleButton* optionsButtonScript = nullptr;
    engine::SpriteRenderer* logoSpriteRenderer = nullptr;
    engine::SpriteRenderer* startSpriteRenderer = nullptr;
    float optionsOpenFactor = 0;
    bool optionsOpening = false;
    std::int32_t timer = 0;
    bool playButtonDownIsValid = true;

    static inline engine::Ref<TitleScreen> instance;

    explicit TitleScreen(TitleScreenObjects objects);
    ~TitleScreen() override;

    void onCreate() override;
    void fixedUpdate() override;
    void update() override;

    // Heights for a screen of aspect a (height / width), units.
    static float logoY(float a);
    static float illustrationY(float a);
    // How far the play button sits below its place on the reference screen.
    static float playButtonDrop(float a);

private:
    void layOut();
    void foldOut();
    void setClickable(bool clickable);
    // Whether a control other than play is held now.
    bool serviceButtonsPressed();
    void play();
};

}  // namespace quorvex
