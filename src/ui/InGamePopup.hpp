#pragma once
#include <cstdint>
#include <string_view>

#include "engine/Color.hpp"
#include "engine/GameObject.hpp"
#include "engine/Templates.hpp"
#include "engine/World.hpp"
#include "game/PanelHost.hpp"
#include "game/ScreenLayout.hpp"
#include "rooms/WorldUnits.hpp"

namespace quorvex {

// The one frame that hosts every panel. Opening slides it down from above
// the view and, once it has arrived, freezes the game (time scale 0, set
// again on every frame while open, so nothing else can restart time under
// it); closing slides it back up and restores the time scale at once. Panels
// are made from their templates when attached and destroyed when replaced, so
// each starts fresh. Counts rendered frames: it moves while time stands still.
//
// The frame is expected to be a child of the view (the camera's object).
class InGamePopup : public PanelHost, public ScreenLayout {
public:
    static constexpr std::string_view FRAME_SPRITE = "popup.frame";
    static constexpr std::string_view DARK_SPRITE = "popup.darkBackground";
    // Panel templates by id.
    static constexpr std::string_view SCORE_PANEL = "score_panel";
    static constexpr std::string_view CHARACTER_PANEL = "character_panel";
    static constexpr std::string_view CONTINUE_PANEL = "continue_panel";
    static constexpr std::string_view SETTINGS_PANEL = "settings_panel";
    static constexpr std::string_view HIGHSCORES_PANEL = "highscores_panel";

    static constexpr float yOutPos = 8;           // local y out of view, above the top edge; units
    static constexpr float yOpen = 0;             // local y when open
    static constexpr float depth = 10;            // local z: in front of the camera it hangs from
    static constexpr float EASE_DIVISOR = 5;      // each frame covers a fifth of the way...
    static constexpr float MAX_STEP_DOWN = 0.6f;  // ...but at most this far down, units per frame
    static constexpr float MAX_STEP_UP = 0.45f;   // and this far up
    static constexpr float SWITCH_POP = 1.04f;    // scale a panel switch starts at
    static constexpr float POP_STEP = 0.013f;     // scale lost per frame: back to 1 in 4 frames
    static constexpr engine::Color DARK_TINT{0, 0, 0, 0.7f};
    // The dark sprite is one unit square.
    static constexpr float DARK_ART_PIXELS = WorldUnits::PIXELS_PER_UNIT;
    static constexpr float FIT_MARGIN = 0.1f;  // units kept free above and below the frame

    explicit InGamePopup(engine::GameObject* darkBackground);

    // A popup frame under `view` with a dark background (hidden) behind it,
    // both on the interface layer.
    static InGamePopup& create(engine::GameObject& view);

    float yPos = yOutPos;
    float yPosLast = yOutPos;
    float yTarget = yOutPos;
    std::int32_t openTimer = 0;   // frames since opening; > 0 while opening or open
    std::int32_t closeTimer = 0;  // frames since closing; > 0 while closing
    float panelScale = 0;         // > 1 while a switch pops the frame
    // Below 1 only when the view is shorter than the frame; every scale the
    // frame takes is multiplied by it.
    float fitScale = 1;
    engine::Ref<engine::GameObject> darkBackground;
    const engine::ObjectTemplate* scorePanel = nullptr;
    const engine::ObjectTemplate* characterPanel = nullptr;
    const engine::ObjectTemplate* continuePanel = nullptr;
    const engine::ObjectTemplate* settingsPanel = nullptr;
    const engine::ObjectTemplate* highscoresPanel = nullptr;
    engine::Ref<engine::GameObject> currentPanel;
    POPUP_ID currentPanelId = NONE;

    void onCreate() override;
    void update() override;
    // Sizes the dark background and fits the frame to the screen.
    void layOut() override;

    void open(POPUP_ID id) override;
    void close();
    // A panel that does not exist leaves the current one up (and one log line).
    void switchPanel(POPUP_ID id);
    void attachPanel(POPUP_ID id);
    void removeCurrentPanel();
    void applyScale();
    bool isOpen() const { return openTimer > 0; }
    // Whether the panel of that id can be shown: what a button that opens it asks.
    bool hasPanel(POPUP_ID id) const { return panelTemplate(id) != nullptr; }
    POPUP_ID getCurrentPanelId() const override { return currentPanelId; }

private:
    const engine::ObjectTemplate* panelTemplate(POPUP_ID id) const;
    // NONE or a panel that exists; logs the id of one that does not.
    bool knownPanel(POPUP_ID id) const;
    void slide();
};

}  // namespace quorvex
