/*
 * Offers a continue after a death and builds the panel that shows it. onCreate() fixes the price
 * and decides whether the video can be offered; update() then polls the buttons each frame and
 * hands over to pay(), watchAd() or the score panel. Paying changes GameController's coin total
 * and Persistent's run counters, stores the coins and starts the fade into the game scene. The
 * template builder fills the parts before it adds the component, because onCreate() reads them.
 */
#include "ui/ContinuePanel.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/Settings.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/Templates.hpp"
#include "game/GameController.hpp"
#include "game/Persistent.hpp"
#include "game/ProgressKeys.hpp"
#include "player/GameSound.hpp"
#include "rooms/Room.hpp"
#include "rooms/WorldUnits.hpp"
#include "services/GameServices.hpp"
#include "ui/InGamePopup.hpp"
#include "ui/PanelParts.hpp"
#include "ui/SimpleButton.hpp"
#include "ui/TextComponent.hpp"

namespace quorvex {

namespace {
using GC = GameController;
using PanelParts::setShown;
}  // namespace

ContinuePanel::ContinuePanel(ContinuePanelObjects objects)
    : ContinuePanelObjects(std::move(objects)) {}

// The loop stops at the cap, so a large count cannot overflow: 3 continues give 15, 30, 60, then
// 120, and 5 or more give 480.
std::int32_t ContinuePanel::price(std::int32_t continuesUsed) {
    std::int32_t p = FIRST_PRICE;
    for (std::int32_t i = 0; i < continuesUsed && p < MAX_PRICE; ++i) p *= 2;
    return std::min(p, MAX_PRICE);
}

void ContinuePanel::onCreate() {
    if (GC* controller = GC::instance.get()) setShown(controller->darkBackground, false);
    const Persistent* run = Persistent::instance.get();
    // Read once here, so the count that pay() raises does not change the price on show while the
    // screen fades. With no run the price is that of a first continue.
    cost = price(run ? run->totalUsedContinue : 0);
    if (textCost) textCost->setValue(cost);
    // The video needs a ready advert and a run that has not used one yet; failing either, the
    // button stops taking clicks and the cover is shown.
    const bool video = GameServices::IsRewardedVideoReady() && run && !run->hasWatchedAd;
    setShown(noAdAvailable, !video);
    if (watchAdButton) watchAdButton->setClickable(video);
    // The price's resting height, kept because update() rewrites the height every frame and needs
    // a fixed point to return to.
    if (payButton) costPosY = payButton->gameObject().localPosition().y + PRICE_LIFT;
}

void ContinuePanel::update() {
    if (textCost) {
        engine::GameObject& price = textCost->gameObject();
        const engine::Vec3 p = price.localPosition();
        // The price is built on the panel, not on the button, so it has to be moved by hand to
        // follow the button's face down and up again.
        const bool held = payButton && payButton->isDown();
        price.setLocalPosition(
            {p.x, held ? costPosY - WorldUnits::pixels(PRICE_SINK) : costPosY, p.z});
    }
    // A press with too few coins does nothing, and the offer stays open.
    if (payButton && payButton->isPressed() && GC::totalCoins >= cost && !paid_) pay();
    if (watchAdButton && watchAdButton->isPressed()) watchAd();
    if (closeButton && closeButton->isPressed()) {
        if (InGamePopup* host = PanelParts::hostOf(*this)) host->switchPanel(InGamePopup::SCORE);
    }
    // Each picture stands for two updates: with 15 frames, timer 29 shows index 14 and timer 30
    // wraps to 0. Raising the size to at least 1 avoids a remainder by zero when the list is
    // empty.
    engine::showFrame(continueLabel.get(), continueSprites,
                      (timer / TITLE_FRAME_TIME) % static_cast<std::int32_t>(std::max<std::size_t>(
                                                       continueSprites.size(), 1)));
    ++timer;
}

// The room of the death is built anew, with new coins, after the reload; its
// coins leave the run's counts here and the rebuilt room's join them again.
void ContinuePanel::pay() {
    // One continue per offer: the panel stays up while the screen fades out.
    paid_ = true;
    using K = ProgressKeys;
    // The charge is stored before the fade begins, so it does not depend on the scene change being
    // reached.
    GC::totalCoins -= cost;
    engine::Settings::setInt(K::TOTAL_COINS, GC::totalCoins);
    engine::Settings::save();
    GC* controller = GC::instance.get();
    if (controller && controller->coinText) controller->coinText->setValue(GC::totalCoins);
    playGameSound(&Persistent::coinSpendAudioClip, COIN_SPEND_VOLUME);
    if (Persistent* run = Persistent::instance.get()) {
        // Raises the price of the run's next offer: after the first continue, price(1) gives 30.
        ++run->totalUsedContinue;
        const Room* room =
            controller && controller->currentRoom ? controller->currentRoom->get<Room>() : nullptr;
        if (room) run->totalCoinsInRun -= room->totalActiveCoins;
        if (controller) run->totalCoinsCollectedInRun -= controller->coinsCollectedInLastRoom;
    }
    engine::Settings::setInt(K::HAS_SWIPED_UP, GC::hasSwipedUp);
    engine::Settings::setInt(K::HAS_SWIPED_LEFT, GC::hasSwipedLeft);
    engine::Settings::setInt(K::HAS_SWIPED_RIGHT, GC::hasSwipedRight);
    engine::Settings::save();
    if (controller && controller->transition) controller->transition->fadeIn(SceneFader::GAME);
}

// The popup stays open, marked as the score panel but empty, while the video
// plays; its reward continues the run from the advert listener.
void ContinuePanel::watchAd() {
    GameServices::ShowRewardedAd();
    // switchPanel() replaces this panel, and removeCurrentPanel() then takes away the score panel
    // just attached without resetting the popup's panel id. The local pointer serves both calls,
    // so the host is not looked up again through a replaced panel.
    if (InGamePopup* host = PanelParts::hostOf(*this)) {
        host->switchPanel(InGamePopup::SCORE);
        host->removeCurrentPanel();
    }
}

// ---- the template: the panel laid out on the popup frame ----

namespace {

// Art pixels from the frame's centre, y up.
constexpr engine::Vec2 TITLE_AT{0, 78};
constexpr engine::Vec2 PAY_AT{0, 14};
constexpr float PRICE_X = 10;  // right of the coin on the button's face
constexpr float PRICE_DIGIT_PITCH = 9;
constexpr engine::Vec2 WATCH_AT{0, -34};
constexpr engine::Vec2 CLOSE_AT{68, 104};

void buildContinuePanel(engine::GameObject& panel) {
    const std::string owner(ContinuePanel::TEMPLATE);
    ContinuePanelObjects parts;
    parts.continueSprites = engine::Resources::frameList(owner + ".continueSprites");
    parts.continueLabel.reset(&PanelParts::picture(panel, "continueLabel", TITLE_AT,
                                                   engine::firstFrame(parts.continueSprites)));
    parts.payButton = PanelParts::button(panel, owner, "payButton", PAY_AT,
                                         std::string(SimpleButton::FLAG_CONTINUE));
    // The height given here is only a starting value; update() sets it from costPosY.
    parts.textCost =
        PanelParts::number(panel, "textCost", {PRICE_X, PAY_AT.y}, "coin_text.numberSprites",
                           PRICE_DIGIT_PITCH, UiLayers::LABEL_ORDER);
    parts.watchAdButton = PanelParts::button(panel, owner, "watchAdButton", WATCH_AT);
    parts.noAdAvailable.reset(&PanelParts::picture(
        panel, "noAdAvailable", WATCH_AT, engine::Resources::sprite(owner + ".noAdAvailable"),
        UiLayers::LABEL_ORDER));
    parts.closeButton = PanelParts::button(panel, owner, "closeButton", CLOSE_AT);
    panel.add<ContinuePanel>(std::move(parts));
}

}  // namespace

void ContinuePanel::registerTemplate() {
    engine::Templates::add(std::string(TEMPLATE), buildContinuePanel);
}

}  // namespace quorvex
