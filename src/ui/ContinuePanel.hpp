#pragma once
#include <cstdint>
#include <string_view>

#include "engine/Component.hpp"
#include "engine/GameObject.hpp"
#include "engine/Resources.hpp"
#include "engine/World.hpp"

namespace quorvex {

class SimpleButton;
class TextComponent;

// The parts of the continue panel, made by its template and handed to it whole.
struct ContinuePanelObjects {
    engine::Ref<TextComponent> textCost;  // on the pay button
    engine::Ref<engine::GameObject> continueLabel;
    engine::FrameList continueSprites;  // 15 frames of the title
    engine::Ref<SimpleButton> payButton, watchAdButton, closeButton;
    engine::Ref<engine::GameObject> noAdAvailable;  // covers the video button
};

// The offer made after a death: carry on the same run, with its score and in
// its room, for coins at a price that doubles with each continue of the run,
// or once per run for a rewarded video. Declining leads to the score panel.
class ContinuePanel : public engine::Component, public ContinuePanelObjects {
public:
    static constexpr std::string_view TEMPLATE = "continue_panel";
    static constexpr std::int32_t FIRST_PRICE = 15;  // coins
    static constexpr std::int32_t MAX_PRICE = 480;
    static constexpr float PRICE_LIFT = 0.048f;  // units above the pay button's centre
    static constexpr float PRICE_SINK = 4;       // pixels the price sinks with its button
    static constexpr float COIN_SPEND_VOLUME = 1;
    static constexpr std::int32_t TITLE_FRAME_TIME = 2;  // frames per title picture

    explicit ContinuePanel(ContinuePanelObjects objects);

    static void registerTemplate();
    // 15 coins doubled for every continue already bought in the run, at most 480.
    static std::int32_t price(std::int32_t continuesUsed);

    float costPosY = 0;
    std::int32_t cost = 0;
    std::int32_t timer = 0;  // frames

    void onCreate() override;
    void update() override;

private:
    void pay();
    void watchAd();

    bool paid_ = false;
};

}  // namespace quorvex
