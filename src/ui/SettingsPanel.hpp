#pragma once
#include <string_view>

#include "engine/Component.hpp"
#include "engine/World.hpp"

namespace quorvex {

class InGamePopup;
class SimpleButton;

// The buttons of the settings panel, made by its template.
struct SettingsPanelObjects {
    engine::Ref<SimpleButton> backButton, zandovoLink;
    engine::Ref<SimpleButton> musicOnButton, musicOffButton, sfxOnButton, sfxOffButton;
};

// The title screen's settings: music and sound effects on and off, each
// choice saved at once, and the link to the maker's other games. Each
// switch shows the button of its present state; pressing it flips the state,
// and the other button shows from the next frame on.
class SettingsPanel : public engine::Component, public SettingsPanelObjects {
public:
    static constexpr std::string_view TEMPLATE = "settings_panel";
    static constexpr float MUSIC_VOLUME = 0.85f;

    explicit SettingsPanel(SettingsPanelObjects objects);

    void onCreate() override;
    void update() override;

    static void registerTemplate();

private:
    InGamePopup* popup() const;
    void showSwitches();
};

}  // namespace quorvex
