/*
 * Runs the popup frame that slides into view and carries one panel at a time. open() and close()
 * only set a target and a timer; update() then calls slide() each frame until the frame arrives.
 * Arrival stops game time when opening, and removes the panel and deactivates the frame when
 * closing. switchPanel() swaps the content in place and gives the frame a short pop in size. That
 * pop and the fit to the screen are kept as separate factors and multiplied into one scale.
 */
#include "ui/InGamePopup.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.hpp"
#include "engine/Renderer.hpp"
#include "engine/Resources.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/Time.hpp"
#include "ui/UIElementPositioning.hpp"
#include "ui/UiLayers.hpp"

namespace quorvex {

InGamePopup::InGamePopup(engine::GameObject* darkBackground) : darkBackground(darkBackground) {}

// The dark layer and the frame are siblings under the view, so the dark layer does not slide or
// scale with the popup.
InGamePopup& InGamePopup::create(engine::GameObject& view) {
    engine::World& world = engine::World::instance();
    engine::GameObject& dark = world.create("darkBackground", &view);
    dark.setLocalPosition({0, 0, depth});
    auto& dim = dark.add<engine::SpriteRenderer>(engine::Resources::sprite(DARK_SPRITE));
    dim.setSortingLayer(UiLayers::INTERFACE);
    dim.setSortingOrder(UiLayers::DARK_ORDER);
    dark.setActive(false);

    engine::GameObject& frame = world.create("popup", &view);
    auto& picture = frame.add<engine::SpriteRenderer>(engine::Resources::sprite(FRAME_SPRITE));
    picture.setSortingLayer(UiLayers::INTERFACE);
    picture.setSortingOrder(UiLayers::FRAME_ORDER);
    return frame.add<InGamePopup>(&dark);
}

void InGamePopup::onCreate() {
    gameObject().setActive(false);
    if (engine::GameObject* dark = darkBackground.get()) {
        if (auto* sprite = dark->get<engine::SpriteRenderer>()) sprite->setColor(DARK_TINT);
    }
    gameObject().setLocalPosition({0, yOutPos, depth});
    layOut();
    // The templates are looked up once, so they must be registered before the popup is created.
    scorePanel = engine::Templates::find(SCORE_PANEL);
    characterPanel = engine::Templates::find(CHARACTER_PANEL);
    continuePanel = engine::Templates::find(CONTINUE_PANEL);
    settingsPanel = engine::Templates::find(SETTINGS_PANEL);
    highscoresPanel = engine::Templates::find(HIGHSCORES_PANEL);
}

void InGamePopup::layOut() {
    if (engine::GameObject* dark = darkBackground.get()) {
        // Whole pixels per art pixel, as the screen is counted: far more than
        // the view on every shape, so the dark layer never shows an edge.
        const engine::Vec2 screen = engine::Renderer::screenSize();
        const auto w =
            static_cast<std::int32_t>(screen.x) / static_cast<std::int32_t>(DARK_ART_PIXELS);
        const auto h =
            static_cast<std::int32_t>(screen.y) / static_cast<std::int32_t>(DARK_ART_PIXELS);
        dark->setLocalScale({static_cast<float>(w), static_cast<float>(h), 0});
    }
    // The fit follows the height of the frame's picture; without a picture the previous fitScale
    // stays in use.
    if (auto* frame = gameObject().get<engine::SpriteRenderer>(); frame && frame->sprite())
        fitScale = UIElementPositioning::fitScale(WorldUnits::pixels(frame->sprite()->region.h),
                                                  FIT_MARGIN);
    // A switch's pop goes on at the new size.
    const float pop = std::max(panelScale, 1.0f);
    gameObject().setLocalScale({pop * fitScale, pop * fitScale, 1});
}

void InGamePopup::open(POPUP_ID id) {
    // openTimer stays above zero for as long as the popup is open, so a second call changes
    // nothing; use switchPanel() to change the content. During a close the timer is 0 again, and
    // the popup can be turned back.
    if (openTimer != 0) return;
    gameObject().setActive(true);
    yTarget = yOpen;
    openTimer = 1;
    closeTimer = 0;
    // A frame caught while closing still shows its panel until it is out of view.
    removeCurrentPanel();
    attachPanel(id);
}

void InGamePopup::close() {
    if (closeTimer != 0) return;
    yTarget = yOutPos;
    openTimer = 0;
    closeTimer = 1;
    // Game time resumes as the frame starts to leave, not when it is out of view.
    engine::Time::setTimeScale(1);
}

void InGamePopup::switchPanel(POPUP_ID id) {
    // Checked before anything is removed, so an id without a template leaves the current panel
    // standing. NONE passes and leaves the frame empty.
    if (!knownPanel(id)) return;
    removeCurrentPanel();
    attachPanel(id);
    panelScale = SWITCH_POP;
    applyScale();
}

const engine::ObjectTemplate* InGamePopup::panelTemplate(POPUP_ID id) const {
    switch (id) {
        case SCORE:
            return scorePanel;
        case CHARACTER:
            return characterPanel;
        case CONTINUE:
            return continuePanel;
        case SETTINGS:
            return settingsPanel;
        case HIGHSCORES:
            return highscoresPanel;
        default:
            return nullptr;
    }
}

bool InGamePopup::knownPanel(POPUP_ID id) const {
    if (id == NONE || hasPanel(id)) return true;
    engine::Log::write("popup: no panel template for id " + std::to_string(id));
    return false;
}

// The id is recorded even when no panel can be made. The panel becomes a child of the popup, so it
// slides and scales with the frame.
void InGamePopup::attachPanel(POPUP_ID id) {
    currentPanelId = id;
    if (id == NONE || !knownPanel(id)) return;
    currentPanel.reset(&panelTemplate(id)->instantiate({0, 0, 0}, &gameObject()));
}

// Leaves currentPanelId alone, so a caller can empty the popup while it still counts as showing
// that panel.
void InGamePopup::removeCurrentPanel() {
    if (engine::GameObject* panel = currentPanel.get()) engine::World::instance().destroy(*panel);
    currentPanel.reset();
}

void InGamePopup::applyScale() {
    const engine::Vec3 s = gameObject().localScale();
    gameObject().setLocalScale({panelScale * fitScale, panelScale * fitScale, s.z});
}

void InGamePopup::update() {
    // Shrinks the pop by POP_STEP a frame; the floor of 1 keeps the last step from undershooting
    // the normal size.
    if (panelScale > 1) {
        panelScale = std::max(panelScale - POP_STEP, 1.0f);
        applyScale();
    }
    if (openTimer > 0) {
        ++openTimer;
    } else if (closeTimer > 0) {
        ++closeTimer;
    }
    // The timers keep counting after arrival, so an open popup calls slide() every frame and the
    // time scale is set to 0 each time.
    if (openTimer > 0 || closeTimer > 0) slide();
}

void InGamePopup::slide() {
    const bool opening = openTimer > 0;
    yPosLast = yPos;
    // Each step covers the remaining gap divided by EASE_DIVISOR, so the motion slows near the
    // target. A step longer than MAX_STEP_DOWN is replaced by a fixed one, downward when opening
    // and upward when closing.
    float y = yPos + (yTarget - yPos) / EASE_DIVISOR;
    if (std::abs(y - yPos) > MAX_STEP_DOWN) y = opening ? yPos - MAX_STEP_DOWN : yPos + MAX_STEP_UP;
    // Eased steps keep shrinking, so the last pixel is jumped; this is also the point where
    // opening or closing takes effect.
    if (std::abs(yTarget - y) < WorldUnits::pixels(1)) {
        y = yTarget;
        if (opening) {
            engine::Time::setTimeScale(0);
        } else {
            currentPanelId = NONE;
            // The panel is destroyed only once the frame is out of view, so it stays visible
            // during the slide.
            removeCurrentPanel();
            gameObject().setActive(false);
        }
    }
    yPos = y;
    const engine::Vec3 p = gameObject().localPosition();
    gameObject().setLocalPosition({p.x, yPos, depth});
}

}  // namespace quorvex
