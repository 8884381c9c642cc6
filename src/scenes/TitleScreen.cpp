/*
 * Runs the title screen. onCreate looks up the components it needs and fits the layout to the
 * screen, fixedUpdate advances the animations and the folding of the service buttons, and update
 * answers presses. The two loops meet in optionsOpening, which update flips and foldOut follows. A
 * second flag, playButtonDownIsValid, keeps a press that began on another button from starting the
 * game.
 */
#include "scenes/TitleScreen.hpp"

#include "engine/Camera.hpp"
#include "engine/GameObject.hpp"
#include "engine/Input.hpp"
#include "engine/Renderer.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/Time.hpp"
#include "game/GameController.hpp"
#include "game/Persistent.hpp"
#include "game/SceneFader.hpp"
#include "rooms/WorldUnits.hpp"
#include "scenes/TransitionController.hpp"
#include "services/AdServiceImplementation.hpp"
#include "services/GameServices.hpp"
#include "services/SoundManager.hpp"
#include "ui/InGamePopup.hpp"
#include "ui/ServiceOverlay.hpp"
#include "ui/SimpleButton.hpp"

namespace quorvex {

namespace {
// Here `a` is the screen's height divided by its width, passed on as a screen 1 wide and `a` high.
float viewHalfHeight(float a) { return GameController::viewHalfHeight(1, a); }

// Null for an empty reference as well as for an object without a button, hence the tests before
// each use of the scripts.
SimpleButton* buttonOf(const engine::Ref<engine::GameObject>& o) {
    return o ? o->get<SimpleButton>() : nullptr;
}

float screenAspect() {
    const engine::Vec2 screen = engine::Renderer::screenSize();
    // A screen of 640 by 960 gives 1.5, which is also the answer while the width is zero and a
    // division would be meaningless.
    return screen.x > 0 ? screen.y / screen.x : 1.5f;
}
}  // namespace

TitleScreen::TitleScreen(TitleScreenObjects objects) : TitleScreenObjects(std::move(objects)) {}

TitleScreen::~TitleScreen() {
    // Lets go of the shared pointer only while it still names this screen, so a newer one that has
    // taken it over stays registered.
    if (instance.get() == this) instance.reset();
}

float TitleScreen::logoY(float a) {
    // Hangs the logo a fixed distance below the view's top edge; the last term vanishes at
    // LOGO_ASPECT and shifts the logo in proportion on other shapes.
    return viewHalfHeight(a) - LOGO_BELOW_TOP + (a - LOGO_ASPECT) * LOGO_ASPECT_SLOPE;
}

float TitleScreen::illustrationY(float a) { return ILLUSTRATION_TOP - viewHalfHeight(a); }

// How much further the view reaches down than on the reference screen: zero at that shape,
// negative on a wider one, where the button moves up instead.
float TitleScreen::playButtonDrop(float a) {
    return viewHalfHeight(a) -
           GameController::viewHalfHeight(GameController::refWidth, GameController::refHeight);
}

void TitleScreen::onCreate() {
    // Time scale is set engine-wide, so a value left by an earlier scene could still hold here.
    engine::Time::setTimeScale(1);
    instance.reset(this);
    playButtonScript = buttonOf(playButton);
    cogButtonScript = buttonOf(cogButton);
    optionsButtonScript = buttonOf(optionsButton);
    if (logo) logoSpriteRenderer = logo->get<engine::SpriteRenderer>();
    if (start) startSpriteRenderer = start->get<engine::SpriteRenderer>();
    layOut();
    if (SoundManager* sound = SoundManager::instance.get())
        sound->playMusic(sound->musicAudioClip, MUSIC_VOLUME);
    AdServiceImplementation::Init(GameServices::advertAppKey());
}

void TitleScreen::layOut() {
    const float a = screenAspect();
    if (engine::Camera* camera = engine::Camera::main())
        camera->orthographicSize = viewHalfHeight(a);
    if (logo) logo->setLocalPosition({0, logoY(a), logo->localPosition().z});
    if (illustration) {
        illustration->setLocalPosition({illustration->localPosition().x, illustrationY(a), 0});
        if (auto* picture = illustration->get<engine::SpriteRenderer>())
            picture->setSprite(a < TALL_ASPECT ? illustrationNormal : illustrationExtended);
    }
    if (playButton) {
        engine::Vec3 p = playButton->localPosition();
        // Relative to where the button stands now, unlike the logo and illustration, which get
        // absolute heights. Running layOut a second time would therefore lower the button twice.
        p.y -= playButtonDrop(a);
        playButton->setLocalPosition(p);
    }
}

void TitleScreen::fixedUpdate() {
    ++timer;
    // Halving the timer shows each logo frame for two steps: 6 and 7 both give 3 before the
    // remainder is taken. The arrow below changes on every step.
    if (logoSpriteRenderer) logoSpriteRenderer->showFrame(logoSprites, (timer / 2) % LOGO_FRAMES);
    if (startSpriteRenderer) startSpriteRenderer->showFrame(startSprites, timer % START_FRAMES);
    foldOut();
}

// Moves the fold factor one step towards 1 when opening or 0 when closing, then places the buttons
// by it. A press in the middle of a fold simply turns it round from where it is.
void TitleScreen::foldOut() {
    if (optionsOpening) {
        optionsOpenFactor += FOLD_STEP;
        // The buttons appear only once the factor has reached FOLD_SHOWN, and vanish when it falls
        // back to it, so they are not seen stacked on the options button.
        if (optionsOpenFactor >= FOLD_SHOWN)
            for (auto& b : gameServicesButtons)
                if (b) b->gameObject().setActive(true);
        if (optionsOpenFactor > 1) optionsOpenFactor = 1;
    } else {
        optionsOpenFactor -= FOLD_STEP;
        if (optionsOpenFactor <= FOLD_SHOWN)
            for (auto& b : gameServicesButtons)
                if (b) b->gameObject().setActive(false);
        if (optionsOpenFactor < 0) optionsOpenFactor = 0;
    }
    if (!optionsButton) return;
    const engine::Vec3 anchor = optionsButton->localPosition();
    for (std::size_t i = 0; i < gameServicesButtons.size(); ++i) {
        if (!gameServicesButtons[i]) continue;
        engine::GameObject& b = gameServicesButtons[i]->gameObject();
        // Button i hangs i + 1 pitches below the options button when fully open. At a factor of
        // 0.5 the third one, i = 2, is 1.5 pitches down.
        const float drop =
            optionsOpenFactor * WorldUnits::pixels(FOLD_PITCH_PIXELS) * static_cast<float>(i + 1);
        b.setLocalPosition({anchor.x, anchor.y - drop, b.localPosition().z});
    }
}

// Leaves out the cog, which must keep working while the popup is open because it also closes it.
void TitleScreen::setClickable(bool clickable) {
    for (SimpleButton* b : {playButtonScript, optionsButtonScript})
        if (b) b->setClickable(clickable);
    for (auto& b : gameServicesButtons)
        if (b) b->setClickable(clickable);
}

void TitleScreen::update() {
    // A services screen over the title takes every press until it closes.
    if (ServiceOverlay::current()) {
        setClickable(false);
        if (cogButtonScript) cogButtonScript->setClickable(false);
        return;
    }
    InGamePopup* popup = inGamePopup.get();
    // Read once, before the cog can change it. The press that closes the popup thus still returns
    // early below, and the other buttons become clickable on the next update.
    const bool popupOpen = popup && popup->isOpen();
    setClickable(!popupOpen);
    if (!popupOpen && cogButtonScript) cogButtonScript->setClickable(true);

    if (cogButtonScript && cogButtonScript->isPressed() && popup) {
        if (popupOpen) {
            if (popup->darkBackground) popup->darkBackground->setActive(false);
            popup->close();
        } else {
            popup->open(InGamePopup::SETTINGS);
        }
    }
    // Holding the cog spoils the press for play, so sliding from here onto the play button starts
    // nothing.
    if (cogButtonScript && cogButtonScript->isDown()) playButtonDownIsValid = false;
    // Stands before the early return, so Escape also works while the popup is open.
    if (engine::Input::keyDown(engine::Key::Escape)) GameServices::ShowExitConfirm();
    if (popupOpen) return;

    if (optionsButtonScript) {
        if (optionsButtonScript->isPressed()) optionsOpening = !optionsOpening;
        if (optionsButtonScript->isDown()) playButtonDownIsValid = false;
    }
    // Has to run before play() is tried, so that a service button held in this update already
    // blocks it.
    if (serviceButtonsPressed()) playButtonDownIsValid = false;
    if (playButtonScript && playButtonScript->isPressed()) play();
    // A press that began elsewhere and was dragged onto play never holds it
    // down, so the flag waits for the pointer to let go as well.
    if (playButtonScript && !playButtonScript->isDown() && !engine::Input::pointerHeld())
        playButtonDownIsValid = true;
}

// Acts on finished presses, but returns whether a service button is being held down, which is what
// update needs for its flag.
bool TitleScreen::serviceButtonsPressed() {
    // The order of the array fixes each button's meaning, and the binding needs exactly one name
    // per element, so a further button has to be named here too.
    auto& [leaderboard, achievements, moreGames] = gameServicesButtons;
    if (leaderboard && leaderboard->isPressed())
        GameServices::ShowLeaderboard(GameServices::leaderboardId());
    if (achievements && achievements->isPressed()) GameServices::ShowAchievements();
    if (moreGames && moreGames->isPressed()) GameServices::OpenMoreZandovo();
    bool held = false;
    for (auto& b : gameServicesButtons) held = held || (b && b->isDown());
    return held;
}

void TitleScreen::play() {
    // An active fader object counts as a fade under way, so pressing again during it neither
    // resets the game twice nor starts another fade.
    const bool fading = transition && transition->gameObject().activeSelf();
    if (fading || !playButtonDownIsValid) return;
    if (Persistent::instance) Persistent::instance->resetGame();
    if (transition) transition->fadeIn(SceneFader::GAME);
}

}  // namespace quorvex
