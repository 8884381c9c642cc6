#include "scenes/GameScenes.hpp"

#include <array>
#include <utility>

#include "engine/Resources.hpp"
#include "engine/Rigidbody.hpp"
#include "engine/Scenes.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/Templates.hpp"
#include "engine/World.hpp"
#include "game/GameController.hpp"
#include "game/Templates.hpp"
#include "objects/Templates.hpp"
#include "player/Templates.hpp"
#include "player/Tutorial.hpp"
#include "rooms/Templates.hpp"
#include "scenes/MenuScenes.hpp"
#include "scenes/SceneSetup.hpp"
#include "scenes/Templates.hpp"
#include "scenes/TransitionController.hpp"
#include "services/SoundManager.hpp"
#include "ui/HighscoresPanel.hpp"
#include "ui/InGamePopup.hpp"
#include "ui/NoticeLine.hpp"
#include "ui/PauseMenu.hpp"
#include "ui/SimpleButton.hpp"
#include "ui/Templates.hpp"
#include "ui/TextComponent.hpp"
#include "ui/UIElementPositioning.hpp"

namespace quorvex {

namespace {
using engine::GameObject;

// A calm dark blue behind the rooms.
constexpr engine::Color backdrop{0.08f, 0.10f, 0.18f, 1};
// The counters sit in front of every room object and behind the fader.
constexpr int HUD_SORTING_LAYER = 100;
constexpr float HUD_DEPTH = 1;  // in front of the camera, which is their parent
// Layout of the counters, margin pixels (64 to the unit) from the view's
// edges; the score's height is the controller's, which knows the screen's
// shape, and the countdown stands in the centre.
constexpr float MARGIN_PIXELS = UIElementPositioning::pixelsPerUnit;
constexpr float HUD_TOP_MARGIN = 0.22f * MARGIN_PIXELS;
constexpr float HUD_SIDE_MARGIN = 0.22f * MARGIN_PIXELS;
// From the coin icon's centre to the first digit.
constexpr float COIN_TEXT_GAP = 0.2f * MARGIN_PIXELS;
constexpr float BEST_LABEL_BELOW_SCORE = 0.55f * MARGIN_PIXELS;
constexpr ALIGNMENT COIN_MARGINS{.left = HUD_SIDE_MARGIN, .top = HUD_TOP_MARGIN};
constexpr ALIGNMENT COIN_TEXT_MARGINS{.left = HUD_SIDE_MARGIN + COIN_TEXT_GAP,
                                      .top = HUD_TOP_MARGIN};
constexpr ALIGNMENT BEST_LABEL_MARGINS{.top = HUD_TOP_MARGIN + BEST_LABEL_BELOW_SCORE};
constexpr ALIGNMENT LEVEL_TICK_MARGINS{.right = HUD_SIDE_MARGIN, .top = HUD_TOP_MARGIN};
constexpr float SCORE_DIGIT_PITCH = 16;  // pixels
constexpr float COIN_DIGIT_PITCH = 9;
// The pause button sits in the top-right corner under the level tick; pixels.
constexpr ALIGNMENT COG_MARGINS{.right = 16, .top = 40};
// The swipe tutorial's hand starts right of the centre, below the middle of
// the view, so that its left and right swipes pass through the middle.
constexpr engine::Vec3 TUTORIAL_AT{0.75f, -0.9f, HUD_DEPTH};

// A counter under the camera, pinned to the view's edges by `margins` (none:
// it stays in the centre column).
GameObject& hudObject(const char* name, GameObject& camera, ALIGNMENT margins) {
    GameObject& o = engine::World::instance().create(name, &camera);
    o.setLocalPosition({0, 0, HUD_DEPTH});
    if (margins.IsUsed()) o.add<UIElementPositioning>(margins);
    return o;
}

GameObject& hudSprite(const char* name, GameObject& camera, ALIGNMENT margins,
                      const engine::Sprite* sprite) {
    GameObject& o = hudObject(name, camera, margins);
    o.add<engine::SpriteRenderer>(sprite).setSortingLayer(HUD_SORTING_LAYER);
    return o;
}

TextComponent& hudText(const char* name, GameObject& camera, ALIGNMENT margins,
                       std::string_view digits, float pitch, TextComponent::ALIGN align) {
    GameObject& o = hudObject(name, camera, margins);
    // A display without a picture: it only hands its sorting to the glyphs.
    o.add<engine::SpriteRenderer>().setSortingLayer(HUD_SORTING_LAYER);
    auto& text = o.add<TextComponent>();
    text.numberSprites = engine::Resources::frameList(digits);
    text.labelSize = pitch;
    text.align = align;
    return text;
}

engine::Ref<GameObject> hidden(GameObject& o) {
    o.setActive(false);
    return engine::Ref<GameObject>(&o);
}

// An effect the character shows where it happens, off until then.
engine::Ref<GameObject> effect(const char* name, std::string_view frames) {
    const engine::FrameList& list = engine::Resources::frameList(frames);
    GameObject& o = engine::World::instance().create(name);
    o.add<engine::SpriteRenderer>(engine::firstFrame(list));
    return hidden(o);
}

void buildGameScene() {
    engine::World& world = engine::World::instance();
    // The controller sizes the view again; the anchored interface needs it first.
    GameObject& camera = makeCamera(backdrop);
    ensureSoundManager();

    GameSceneObjects scene;
    scene.camera.reset(&camera);
    if (GameObject* fader = engine::Templates::instantiate(
            TransitionController::TEMPLATE,
            {GameController::roomXOffset, -GameController::roomYOffset, 0}))
        scene.transition.reset(fader->get<TransitionController>());

    scene.scoreText.reset(&hudText("scoreText", camera, {}, "score_text.numberSprites",
                                   SCORE_DIGIT_PITCH, TextComponent::CENTER));
    scene.coinSprites = engine::Resources::frameList("controller.coinSprites");
    scene.coinSymbol.reset(
        &hudSprite("coinSymbol", camera, COIN_MARGINS, engine::firstFrame(scene.coinSprites)));
    scene.coinText.reset(&hudText("coinText", camera, COIN_TEXT_MARGINS, "coin_text.numberSprites",
                                  COIN_DIGIT_PITCH, TextComponent::LEFT));
    scene.bestLabelSprites = engine::Resources::frameList("controller.bestLabelSprites");
    scene.bestLabel = hidden(hudSprite("bestLabel", camera, BEST_LABEL_MARGINS,
                                       engine::firstFrame(scene.bestLabelSprites)));
    scene.levelTickIcon = hidden(hudSprite("levelTickIcon", camera, LEVEL_TICK_MARGINS,
                                           engine::Resources::sprite("controller.levelTickIcon")));
    scene.countdown.reset(&hudText("countdown", camera, {}, "countdown.numberSprites",
                                   SCORE_DIGIT_PITCH, TextComponent::CENTER));

    InGamePopup& popup = InGamePopup::create(camera);
    scene.popup.reset(&popup);
    scene.darkBackground = popup.darkBackground;
    scene.pauseMenu.reset(&PauseMenu::create(camera, popup).gameObject());
    SimpleButton& cog = SimpleButton::create(camera, "controller", "cogButton", {0, 0, HUD_DEPTH},
                                             HUD_SORTING_LAYER, 0);
    cog.gameObject().add<UIElementPositioning>(COG_MARGINS);
    scene.cogButton.reset(&cog);
    if (GameObject* hand =
            engine::Templates::instantiate(Tutorial::TEMPLATE, TUTORIAL_AT, &camera)) {
        if (auto* display = hand->get<engine::SpriteRenderer>())
            display->setSortingLayer(HUD_SORTING_LAYER);
        scene.tutorial.reset(hand);
    }
    NoticeLine::create(camera);

    scene.landingPuff = effect("landingPuff", "blue_rodent.landingPuffSprites");
    scene.wallImpact = effect("wallImpact", "blue_rodent.wallImpactSprites");
    scene.skateboard = effect("skateboard", "blue_rodent.skateSprites");
    // Thrown by the skater's death; it touches nothing on its way off screen.
    scene.skateboard->add<engine::Rigidbody>();
    scene.deathImpact = effect("deathImpact", "blue_rodent.deathImpactSprites");

    world.create("GameController").add<GameController>(std::move(scene));
    if (std::exchange(HighscoresPanel::openAtStart, false)) popup.open(InGamePopup::HIGHSCORES);
}
}  // namespace

void registerScenes() {
    registerRoomTemplates();
    registerObjectTemplates();
    registerPlayerTemplates();
    registerGameTemplates();
    registerSceneTemplates();
    registerUiTemplates();
    // With the atlas pictures each one's first frame draws (the fader's are in "ui").
    engine::Scenes::add("game", buildGameScene, {"rooms.png", "ui.png"});
    engine::Scenes::add(std::string(INTRO_SCENE), buildIntroScene, {"intro.png", "ui.png"});
    engine::Scenes::add(std::string(SceneFader::TITLE), buildTitleScene, {"title.png", "ui.png"});
}

std::optional<std::string_view> sceneForOption(std::string_view option) {
    for (const auto& [name, scene] : sceneOptions)
        if (option == name) return scene;
    return std::nullopt;
}

std::string_view sceneOptionName(std::string_view scene) {
    for (const auto& [name, s] : sceneOptions)
        if (scene == s) return name;
    return scene;
}

}  // namespace quorvex
