#include "scenes/GameScenes.hpp"

#include "engine/Camera.hpp"
#include "engine/Renderer.hpp"
#include "engine/Resources.hpp"
#include "engine/Rigidbody.hpp"
#include "engine/Scenes.hpp"
#include "engine/Settings.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/Templates.hpp"
#include "engine/World.hpp"
#include "game/GameController.hpp"
#include "game/ProgressKeys.hpp"
#include "game/Templates.hpp"
#include "objects/Templates.hpp"
#include "player/Templates.hpp"
#include "rooms/Templates.hpp"
#include "scenes/SoundManager.hpp"
#include "scenes/Templates.hpp"
#include "scenes/TransitionController.hpp"
#include "ui/InGamePopup.hpp"
#include "ui/PauseMenu.hpp"
#include "ui/SimpleButton.hpp"
#include "ui/Templates.hpp"
#include "ui/TextComponent.hpp"
#include "ui/UIElementPositioning.hpp"

namespace quorvex {

namespace {
using engine::GameObject;
using engine::Vec3;

// A calm dark blue behind the rooms.
constexpr engine::Color backdrop{0.08f, 0.10f, 0.18f, 1};
// The counters sit in front of every room object and behind the fader.
constexpr int HUD_SORTING_LAYER = 100;
constexpr float HUD_DEPTH = 1;  // in front of the camera, which is their parent
// Layout of the counters, units from the view's edges and centre.
constexpr float HUD_TOP_MARGIN = 0.22f;
constexpr float HUD_SIDE_MARGIN = 0.22f;
constexpr float COIN_TEXT_GAP = 0.2f;  // from the coin icon's centre to the first digit
constexpr float BEST_LABEL_BELOW_SCORE = 0.55f;
constexpr float SCORE_DIGIT_PITCH = 16;  // pixels
constexpr float COIN_DIGIT_PITCH = 9;
// The pause button sits in the top-right corner under the level tick; pixels.
constexpr ALIGNMENT COG_MARGINS{.right = 16, .top = 40};

struct View {
    float halfWidth;
    float halfHeight;
};

View currentView() {
    const engine::Vec2 screen = engine::Renderer::screenSize();
    const float h = GameController::viewHalfHeight(screen.x, screen.y);
    return {h * screen.x / screen.y, h};
}

GameObject& hudObject(const char* name, GameObject& camera, Vec3 at) {
    GameObject& o = engine::World::instance().create(name, &camera);
    o.setLocalPosition({at.x, at.y, HUD_DEPTH});
    return o;
}

GameObject& hudSprite(const char* name, GameObject& camera, Vec3 at, const engine::Sprite* sprite) {
    GameObject& o = hudObject(name, camera, at);
    o.add<engine::SpriteRenderer>(sprite).setSortingLayer(HUD_SORTING_LAYER);
    return o;
}

TextComponent& hudText(const char* name, GameObject& camera, Vec3 at, std::string_view digits,
                       float pitch, TextComponent::ALIGN align) {
    GameObject& o = hudObject(name, camera, at);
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
    o.add<engine::SpriteRenderer>(list.empty() ? nullptr : list.front());
    return hidden(o);
}

// The intro normally makes the sound manager; a game scene started on its own
// makes one with the player's switches (the template defers to a survivor).
void ensureSoundManager() {
    GameObject* made = engine::Templates::instantiate(SoundManager::TEMPLATE);
    SoundManager* fresh = made ? made->get<SoundManager>() : nullptr;
    if (!fresh || SoundManager::instance.get() != fresh) return;
    using K = ProgressKeys;
    fresh->musicEnabled = engine::Settings::getInt(K::MUSIC_ON, K::SOUND_SWITCH_DEFAULT);
    fresh->sfxEnabled = engine::Settings::getInt(K::SFX_ON, K::SOUND_SWITCH_DEFAULT);
}

void buildGameScene() {
    engine::World& world = engine::World::instance();
    const View view = currentView();
    const float top = view.halfHeight - HUD_TOP_MARGIN;
    const float left = -view.halfWidth + HUD_SIDE_MARGIN;
    const float right = view.halfWidth - HUD_SIDE_MARGIN;

    GameObject& camera = world.create("Main Camera");
    camera.setLocalPosition({0, 0, GameController::cameraDepth});
    auto& cam = camera.add<engine::Camera>();
    cam.background = backdrop;
    // The controller sets it again; the anchored interface needs it first.
    cam.orthographicSize = view.halfHeight;
    ensureSoundManager();

    GameSceneObjects scene;
    scene.camera.reset(&camera);
    if (GameObject* fader = engine::Templates::instantiate(
            TransitionController::TEMPLATE,
            {GameController::roomXOffset, -GameController::roomYOffset, 0}))
        scene.transition.reset(fader->get<TransitionController>());

    // The score's height is the controller's, which knows the screen's shape.
    scene.scoreText.reset(&hudText("scoreText", camera, {0, top, 0}, "score_text.numberSprites",
                                   SCORE_DIGIT_PITCH, TextComponent::CENTER));
    scene.coinSprites = engine::Resources::frameList("controller.coinSprites");
    scene.coinSymbol.reset(&hudSprite("coinSymbol", camera, {left, top, 0},
                                      scene.coinSprites.empty() ? nullptr : scene.coinSprites[0]));
    scene.coinText.reset(&hudText("coinText", camera, {left + COIN_TEXT_GAP, top, 0},
                                  "coin_text.numberSprites", COIN_DIGIT_PITCH,
                                  TextComponent::LEFT));
    scene.bestLabelSprites = engine::Resources::frameList("controller.bestLabelSprites");
    scene.bestLabel =
        hidden(hudSprite("bestLabel", camera, {0, top - BEST_LABEL_BELOW_SCORE, 0},
                         scene.bestLabelSprites.empty() ? nullptr : scene.bestLabelSprites[0]));
    scene.levelTickIcon = hidden(hudSprite("levelTickIcon", camera, {right, top, 0},
                                           engine::Resources::sprite("controller.levelTickIcon")));
    scene.countdown.reset(&hudText("countdown", camera, {0, 0, 0}, "countdown.numberSprites",
                                   SCORE_DIGIT_PITCH, TextComponent::CENTER));

    InGamePopup& popup = InGamePopup::create(camera);
    scene.popup.reset(&popup);
    scene.darkBackground = popup.darkBackground;
    scene.pauseMenu.reset(&PauseMenu::create(camera, popup).gameObject());
    SimpleButton& cog = SimpleButton::create(camera, "controller", "cogButton", {0, 0, HUD_DEPTH},
                                             HUD_SORTING_LAYER, 0);
    cog.gameObject().add<UIElementPositioning>(COG_MARGINS);
    scene.cogButton.reset(&cog);
    scene.tutorial = hidden(world.create("tutorial"));

    scene.landingPuff = effect("landingPuff", "blue_rodent.landingPuffSprites");
    scene.wallImpact = effect("wallImpact", "blue_rodent.wallImpactSprites");
    scene.skateboard = effect("skateboard", "blue_rodent.skateSprites");
    // Thrown by the skater's death; it touches nothing on its way off screen.
    scene.skateboard->add<engine::Rigidbody>();
    scene.deathImpact = effect("deathImpact", "blue_rodent.deathImpactSprites");

    world.create("GameController").add<GameController>(std::move(scene));
}
}  // namespace

void registerScenes() {
    registerRoomTemplates();
    registerObjectTemplates();
    registerPlayerTemplates();
    registerGameTemplates();
    registerSceneTemplates();
    registerUiTemplates();
    engine::Scenes::add("game", buildGameScene);
}

}  // namespace quorvex
