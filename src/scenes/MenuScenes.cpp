/*
 * Puts together the intro and the title screen. Each builder makes the camera first, then the
 * sound manager and the transition, then the visible objects. The title builder collects
 * references to its objects in one struct and moves that into the TitleScreen component at the
 * end, which from then on animates them and answers presses. The places given to the logo, the
 * illustration and the play button are only starting points, as TitleScreen's layOut fits them to
 * the screen's shape.
 */
#include "scenes/MenuScenes.hpp"

#include <string>

#include "engine/GameObject.hpp"
#include "engine/Resources.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/Templates.hpp"
#include "engine/World.hpp"
#include "rooms/WorldUnits.hpp"
#include "scenes/SceneSetup.hpp"
#include "scenes/TitleScreen.hpp"
#include "scenes/TransitionController.hpp"
#include "scenes/ZandovoIntro.hpp"
#include "ui/InGamePopup.hpp"
#include "ui/SimpleButton.hpp"
#include "ui/UIElementPositioning.hpp"
#include "ui/UiLayers.hpp"

namespace quorvex {

namespace {
using engine::GameObject;
using WorldUnits::pixels;

constexpr engine::Color black{0, 0, 0, 1};
// The title's night sky, behind the illustration's edges on wide screens.
constexpr engine::Color titleSky{0.05f, 0.06f, 0.14f, 1};
// The title's pictures lie behind the interface layer that the popup uses.
constexpr int TITLE_LAYER = UiLayers::INTERFACE - 100;
// Sorting orders within one layer: the illustration lies behind, while the logo, the arrow and the
// title's buttons lie in front of it.
constexpr int BACK_ORDER = 0, FRONT_ORDER = 1;
constexpr float IN_FRONT = 1;  // local depth of what hangs in front of the camera
// Authored places on the 640 by 960 screen; art pixels.
constexpr float PLAY_Y = -128;
// Counted from the play button, its parent: 34 above -128 puts the arrow at -94 from the middle of
// the view.
constexpr float START_Y = 34;  // the arrow above the play button points down at it
constexpr ALIGNMENT COG_MARGINS{.right = 16, .top = 16};
constexpr ALIGNMENT OPTIONS_MARGINS{.left = 16, .top = 16};

// The reference is empty when the template gives no object or the object has no controller, so
// users test it before fading, as TitleScreen::play does.
engine::Ref<TransitionController> makeTransition() {
    GameObject* fader = engine::Templates::instantiate(TransitionController::TEMPLATE);
    return engine::Ref<TransitionController>(fader ? fader->get<TransitionController>() : nullptr);
}

// With a null parent `at` is a place in the world, otherwise an offset from the parent. The layer
// is fixed here, so `order` alone settles which title picture covers another.
GameObject& picture(const char* name, GameObject* parent, engine::Vec3 at,
                    const engine::Sprite* sprite, int order) {
    GameObject& o = engine::World::instance().create(name, parent);
    o.setLocalPosition(at);
    auto& display = o.add<engine::SpriteRenderer>(sprite);
    display.setSortingLayer(TITLE_LAYER);
    display.setSortingOrder(order);
    return o;
}

SimpleButton& titleButton(GameObject& parent, const char* field, engine::Vec3 at) {
    return SimpleButton::create(parent, "title_screen", field, at, TITLE_LAYER, FRONT_ORDER);
}
}  // namespace

void buildIntroScene() {
    makeCamera(black);
    ensureSoundManager();
    auto transition = makeTransition();
    GameObject& logo = engine::World::instance().create("zandovoIntro");
    // The first frame is set here, so the logo object has a picture before its script changes
    // anything.
    logo.add<engine::SpriteRenderer>(engine::Resources::sprite(ZandovoIntro::framePath(0)));
    logo.add<ZandovoIntro>(std::move(transition));
}

void buildTitleScene() {
    GameObject& camera = makeCamera(titleSky);
    ensureSoundManager();
    TitleScreenObjects parts;
    parts.transition = makeTransition();

    parts.illustrationNormal = engine::Resources::sprite("title_screen.illustrationNormal");
    parts.illustrationExtended = engine::Resources::sprite("title_screen.illustrationExtended");
    parts.illustration.reset(
        &picture("illustration", nullptr, {}, parts.illustrationNormal, BACK_ORDER));
    // The whole list travels with the parts because TitleScreen steps through it; only its first
    // frame is shown at the start.
    parts.logoSprites = engine::Resources::frameList("title_screen.logoSprites");
    parts.logo.reset(
        &picture("logo", nullptr, {}, engine::firstFrame(parts.logoSprites), FRONT_ORDER));

    // This height suits the reference screen shape. layOut later subtracts a drop from it, so the
    // value has to be in place before TitleScreen is created.
    SimpleButton& play = titleButton(camera, "playButton", {0, pixels(PLAY_Y), IN_FRONT});
    parts.playButton.reset(&play.gameObject());
    parts.startSprites = engine::Resources::frameList("title_screen.startSprites");
    // As a child of the play button, the arrow follows when layOut lowers the button.
    parts.start.reset(&picture("start", &play.gameObject(), {0, pixels(START_Y), 0},
                               engine::firstFrame(parts.startSprites), FRONT_ORDER));

    // In front of the popup's dark background: the cog also closes the settings.
    SimpleButton& cog = SimpleButton::create(camera, "title_screen", "cogButton", {0, 0, IN_FRONT},
                                             UiLayers::INTERFACE, UiLayers::FRAME_ORDER);
    // The margins pin the cog to the view's top right corner, so of the position given above only
    // the depth matters.
    cog.gameObject().add<UIElementPositioning>(COG_MARGINS);
    parts.cogButton.reset(&cog.gameObject());
    SimpleButton& options = titleButton(camera, "optionsButton", {0, 0, IN_FRONT});
    options.gameObject().add<UIElementPositioning>(OPTIONS_MARGINS);
    parts.optionsButton.reset(&options.gameObject());
    // The service buttons start hidden at the options button. foldOut sets their x and y anew on
    // each step and keeps their z, so the depth copied here is the part that lasts. The index also
    // forms the field name, from "gameServicesButton0" up.
    for (std::size_t i = 0; i < parts.gameServicesButtons.size(); ++i) {
        const std::string field = "gameServicesButton" + std::to_string(i);
        SimpleButton& b = titleButton(camera, field.c_str(), options.gameObject().localPosition());
        b.gameObject().setActive(false);
        parts.gameServicesButtons[i].reset(&b);
    }
    parts.inGamePopup.reset(&InGamePopup::create(camera));
    // Has to come last: the parts are moved away here and must be complete by then.
    engine::World::instance().create("TitleScreen").add<TitleScreen>(std::move(parts));
}

}  // namespace quorvex
