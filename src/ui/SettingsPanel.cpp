/*
 * Runs the settings panel and builds it from a template. buildSettingsPanel lays out the labels
 * and buttons and hands the button references to the component, which polls them in each update.
 * The sound manager holds the live state of both switches; a press changes it there and writes the
 * same value to the saved settings. showSwitches then derives the visible buttons from that state,
 * so the panel keeps no copy of its own.
 */
#include "ui/SettingsPanel.hpp"

#include <utility>

#include "engine/GameObject.hpp"
#include "engine/Settings.hpp"
#include "engine/Templates.hpp"
#include "game/ProgressKeys.hpp"
#include "services/GameServices.hpp"
#include "services/SoundManager.hpp"
#include "ui/InGamePopup.hpp"
#include "ui/PanelParts.hpp"
#include "ui/SimpleButton.hpp"
#include "ui/TextComponent.hpp"
#include "ui/UiLayers.hpp"

namespace quorvex {

namespace {
using PanelParts::setShown;

// Asking consumes the click, so each button should be asked once per update. An empty reference
// counts as not pressed.
bool pressed(const engine::Ref<SimpleButton>& button) { return button && button->isPressed(); }

void store(std::string_view key, std::int32_t value) {
    engine::Settings::setInt(key, value);
    engine::Settings::save();
}
}  // namespace

SettingsPanel::SettingsPanel(SettingsPanelObjects objects)
    : SettingsPanelObjects(std::move(objects)) {}

InGamePopup* SettingsPanel::popup() const { return PanelParts::hostOf(*this); }

void SettingsPanel::onCreate() {
    // The dark background is turned on here and off again by the back button, so the two must stay
    // paired.
    if (InGamePopup* host = popup(); host && host->darkBackground)
        host->darkBackground->setActive(true);
    showSwitches();
}

void SettingsPanel::showSwitches() {
    const SoundManager* sound = SoundManager::instance.get();
    if (!sound) return;
    // Exactly 1 means on and any other value means off, so one button of each pair is shown
    // whatever the number is.
    setShown(musicOnButton, sound->musicEnabled == 1);
    setShown(musicOffButton, sound->musicEnabled != 1);
    setShown(sfxOnButton, sound->sfxEnabled == 1);
    setShown(sfxOffButton, sound->sfxEnabled != 1);
}

void SettingsPanel::update() {
    if (pressed(backButton)) {
        if (InGamePopup* host = popup()) {
            if (host->darkBackground) host->darkBackground->setActive(false);
            host->close();
        }
    }
    if (pressed(zandovoLink)) GameServices::OpenMoreZandovo();
    showSwitches();
    SoundManager* sound = SoundManager::instance.get();
    if (!sound) return;
    using K = ProgressKeys;
    // The "on" button shows that music is on, so pressing it turns music off; the other three
    // switch buttons follow the same pattern.
    if (pressed(musicOnButton)) {
        sound->fadeOutMusic();
        sound->musicEnabled = 0;
        store(K::MUSIC_ON, 0);
    }
    if (pressed(musicOffButton)) {
        // Set before playMusic, so the sound manager already counts music as enabled when the clip
        // starts.
        sound->musicEnabled = 1;
        store(K::MUSIC_ON, 1);
        sound->playMusic(sound->musicAudioClip, MUSIC_VOLUME);
    }
    // pressed() requests any click sound before the state changes, so the click that turns effects
    // off is requested while they are still on.
    if (pressed(sfxOnButton)) {
        sound->sfxEnabled = 0;
        store(K::SFX_ON, 0);
    }
    if (pressed(sfxOffButton)) {
        sound->sfxEnabled = 1;
        store(K::SFX_ON, 1);
    }
}

// ---- the template: the panel laid out on the popup frame ----

namespace {
// Art pixels from the frame's centre, y up.
constexpr float SWITCH_X = 34, SWITCH_Y = 40;
constexpr float LINK_Y = -30;
constexpr float BACK_Y = -96;
constexpr float TITLE_Y = 100, LABEL_Y = 64;
constexpr float TITLE_SCALE = 2;

engine::Ref<SimpleButton> button(engine::GameObject& panel, const char* field, float x, float y) {
    return PanelParts::button(panel, SettingsPanel::TEMPLATE, field, {x, y});
}

void label(engine::GameObject& panel, std::string_view text, float x, float y, float scale = 1) {
    engine::GameObject& o = PanelParts::picture(panel, "label", {x, y}, nullptr);
    auto& t = o.add<TextComponent>();
    t.setStringValue(text);
    // Scales the label object only, and the glyphs inherit it as children. setScale would apply
    // the factor twice, making a title of scale 2 appear at 4.
    t.setScale2(scale);
}

void buildSettingsPanel(engine::GameObject& panel) {
    SettingsPanelObjects parts;
    label(panel, "SETTINGS", 0, TITLE_Y, TITLE_SCALE);
    label(panel, "MUSIC", -SWITCH_X, LABEL_Y);
    label(panel, "SOUND", SWITCH_X, LABEL_Y);
    // Both buttons of a switch share one position, and showSwitches decides which of them is seen.
    parts.musicOnButton = button(panel, "musicOnButton", -SWITCH_X, SWITCH_Y);
    parts.musicOffButton = button(panel, "musicOffButton", -SWITCH_X, SWITCH_Y);
    parts.sfxOnButton = button(panel, "sfxOnButton", SWITCH_X, SWITCH_Y);
    parts.sfxOffButton = button(panel, "sfxOffButton", SWITCH_X, SWITCH_Y);
    parts.zandovoLink = button(panel, "zandovoLink", 0, LINK_Y);
    parts.backButton = button(panel, "backButton", 0, BACK_Y);
    panel.add<SettingsPanel>(std::move(parts));
}
}  // namespace

void SettingsPanel::registerTemplate() {
    engine::Templates::add(std::string(TEMPLATE), buildSettingsPanel);
}

}  // namespace quorvex
