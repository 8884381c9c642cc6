// The character panel's template: its parts laid out on the popup frame, and
// the idle animations of the nine characters that stand in its tube.
#include <array>
#include <string>
#include <utility>

#include "engine/SpriteRenderer.hpp"
#include "engine/Templates.hpp"
#include "rooms/WorldUnits.hpp"
#include "ui/CharacterPanel.hpp"
#include "ui/IdleAnimation.hpp"
#include "ui/PanelParts.hpp"
#include "ui/SimpleButton.hpp"
#include "ui/TextComponent.hpp"

namespace quorvex {

namespace {

using engine::GameObject;
using engine::Resources;
using PanelParts::picture;

// By character id; each template loops "<name>.animSprites".
constexpr std::array<std::string_view, SavedProgress::totalCharacters> IDLE_TEMPLATES{
    "idle_rosy",  "idle_knight",  "idle_radd_bradd", "idle_blue",     "idle_spacegirl",
    "idle_clive", "idle_plumber", "idle_ninja",      "idle_mr_smooth"};

// Art pixels from the frame's centre, y up.
constexpr engine::Vec2 BACK_AT{-68, 104};
constexpr engine::Vec2 PORTRAIT_AT{0, 100};
constexpr float TUBE_Y = 38;
// Used with both signs, so the two arrows stay mirrored about the tube.
constexpr float ARROW_X = 52;
constexpr float CHARACTER_Y = 28;  // the figure's pivot, 8 pixels above its feet
constexpr float TRAP_DOOR_Y = 15;  // the tube's lower rim; the door hangs from its top edge
constexpr float PRICE_Y = -8, COIN_X = -22, PRICE_X = 10;
constexpr float PRICE_DIGIT_PITCH = 16;
constexpr float SELECT_Y = -50;  // select and unlock share the place: one is ever shown
constexpr float UPGRADE_Y = -92;
constexpr float PLATE_X = -10;
constexpr engine::Vec2 SWITCH_MARK_AT{28, 0};  // from the plate

// Built during static initialisation, so registerTemplate must not be called from another source
// file's static initialiser, where this may still be unset.
const std::string PANEL(CharacterPanel::TEMPLATE);

// Puts the template's name in front: "portraitSprites" is looked up as
// "character_panel.portraitSprites".
engine::FrameList frames(std::string_view list) {
    return Resources::frameList(PANEL + "." + std::string(list));
}

engine::Ref<SimpleButton> button(GameObject& panel, std::string_view field, engine::Vec2 at,
                                 std::string flag = {}) {
    return PanelParts::button(panel, PANEL, field, at, std::move(flag));
}

// Collects the parts in a local struct and adds the component last, because its constructor takes
// the whole set. Pictures that depend on the shown character start empty or on a first frame;
// CharacterPanel fills them in.
void buildCharacterPanel(GameObject& panel) {
    CharacterPanelObjects parts;
    parts.backButton = button(panel, "backButton", BACK_AT);
    parts.leftButton = button(panel, "leftButton", {-ARROW_X, TUBE_Y},
                              std::string(SimpleButton::FLAG_CHARACTER_ARROW));
    parts.rightButton = button(panel, "rightButton", {ARROW_X, TUBE_Y},
                               std::string(SimpleButton::FLAG_CHARACTER_ARROW));

    parts.portraitSprites = frames("portraitSprites");
    parts.portraitShadowSprites = frames("portraitShadowSprites");
    // No picture yet: updateCharacterSelection picks the portrait or its shadow by the unlock
    // flag.
    parts.portrait.reset(&picture(panel, "portrait", PORTRAIT_AT, nullptr));

    picture(panel, "tubeBack", {0, TUBE_Y}, Resources::sprite(PANEL + ".tubeBack"));
    // The holder's own display stays empty while the idle figure stands under it as a child;
    // runTrapDoor later draws the fall frames on it.
    parts.character.reset(
        &picture(panel, "character", {0, CHARACTER_Y}, nullptr, UiLayers::LABEL_ORDER));
    parts.idleTemplates = IDLE_TEMPLATES;
    parts.cryoUnavailableSprites = frames("cryoUnavailableSprites");
    parts.cryoIdleSprites = frames("cryoIdleSprites");
    parts.cryoOpenSprites = frames("cryoOpenSprites");
    // The figure has LABEL_ORDER and this front has FRONT_ORDER, while the tube's back keeps the
    // default order of `picture`. Keep the three in step, or the figure no longer stands inside
    // the tube.
    parts.cryo.reset(&picture(panel, "cryo", {0, TUBE_Y}, engine::firstFrame(parts.cryoIdleSprites),
                              UiLayers::FRONT_ORDER));
    parts.trapDoorSprites = frames("trapDoorSprites");
    parts.trapDoor.reset(&picture(panel, "trapDoor", {0, TRAP_DOOR_Y},
                                  engine::firstFrame(parts.trapDoorSprites),
                                  UiLayers::FRONT_ORDER));
    parts.upgradeStarsSprites = frames("upgradeStarsSprites");
    // Starts without a picture; runUpgradeStars shows it only while a burst plays.
    parts.upgradeStars.reset(
        &picture(panel, "upgradeStars", {0, TUBE_Y}, nullptr, UiLayers::FRONT_ORDER));

    parts.coinSymbol.reset(
        &picture(panel, "coinSymbol", {COIN_X, PRICE_Y}, Resources::sprite(PANEL + ".coinSymbol")));
    parts.textCost = PanelParts::number(panel, "textCost", {PRICE_X, PRICE_Y},
                                        "panel_text.numberSprites", PRICE_DIGIT_PITCH);

    parts.selectButton =
        button(panel, "selectButton", {0, SELECT_Y}, std::string(SimpleButton::FLAG_SELECT));
    parts.unlockButton = button(panel, "unlockButton", {0, SELECT_Y});
    parts.upgradeGreenButton = button(panel, "upgradeGreenButton", {0, UPGRADE_Y});
    parts.powerupSprites = frames("powerupSprites");
    const engine::Sprite* plate = engine::firstFrame(parts.powerupSprites);
    // Takes world units, unlike the panel helpers, hence the conversion from art pixels. The first
    // power-up serves as both button pictures until showUnlocked puts in the shown character's
    // own.
    parts.upgradePlate.reset(&SimpleButton::createWithSprites(
        panel, "upgradePlate", plate, plate,
        {WorldUnits::pixels(PLATE_X), WorldUnits::pixels(UPGRADE_Y), 0}, UiLayers::INTERFACE,
        UiLayers::CONTENT_ORDER));
    parts.activatedSymbolSprites = frames("activatedSymbolSprites");
    // A child of the plate, so the offsets add up: x is -10 + 28 = 18 art pixels from the frame's
    // centre. CharacterPanel shows and hides only the plate, not this mark by itself.
    parts.activatedSymbol.reset(&picture(parts.upgradePlate->gameObject(), "activatedSymbol",
                                         SWITCH_MARK_AT,
                                         engine::firstFrame(parts.activatedSymbolSprites)));
    // Moves the struct away, so `parts` must not be used after this line.
    panel.add<CharacterPanel>(std::move(parts));
}

// Uses the same sorting order as the panel's character holder, so the figure keeps its depth in
// the tube when the fall frames replace the idle ones.
void buildIdle(GameObject& o, const std::string& name) {
    const engine::FrameList& list = Resources::frameList(name + ".animSprites");
    auto& display = o.add<engine::SpriteRenderer>(engine::firstFrame(list));
    display.setSortingLayer(UiLayers::INTERFACE);
    display.setSortingOrder(UiLayers::LABEL_ORDER);
    o.add<IdleAnimation>(list);
}

}  // namespace

// Must run before the panel opens, since updateCharacterSelection finds the idle templates by name
// and shows no figure for one it cannot find.
void CharacterPanel::registerTemplate() {
    engine::Templates::add(PANEL, buildCharacterPanel);
    // One name serves twice: "idle_rosy" is the template's name and also the prefix of its frames,
    // "idle_rosy.animSprites". Each builder captures its own copy of the name, as it runs after
    // this loop has ended.
    for (const std::string_view idle : IDLE_TEMPLATES)
        engine::Templates::add(std::string(idle),
                               [name = std::string(idle)](GameObject& o) { buildIdle(o, name); });
}

}  // namespace quorvex
