/*
 * Shows notices by polling: update compares the notice serial with the last one shown, and show
 * fills in the text and starts a frame countdown. create builds two objects, a holder carrying
 * this component and a text child. Only the child is switched off between notices.
 */
#include "ui/NoticeLine.hpp"

#include <cctype>

#include "engine/GameObject.hpp"
#include "engine/Notice.hpp"
#include "engine/SpriteRenderer.hpp"
#include "ui/TextComponent.hpp"
#include "ui/UIElementPositioning.hpp"

namespace quorvex {

NoticeLine& NoticeLine::create(engine::GameObject& camera) {
    engine::GameObject& o = engine::World::instance().create("noticeLine", &camera);
    engine::GameObject& line = engine::World::instance().create("noticeText", &o);
    line.add<UIElementPositioning>(ALIGNMENT{.bottom = BOTTOM_MARGIN});
    line.add<engine::SpriteRenderer>().setSortingLayer(SORTING_LAYER);
    auto& text = line.add<TextComponent>();
    line.setActive(false);
    auto& notice = o.add<NoticeLine>();
    notice.text.reset(&text);
    return notice;
}

void NoticeLine::onCreate() { instance.reset(this); }

// Swaps both ':' and ';' for a comma, so "Disk full: retry" becomes "DISK FULL, RETRY". The cast
// is needed because toupper is undefined for negative values, which a plain char can hold.
std::string NoticeLine::forSpriteFont(std::string_view line) {
    std::string drawn;
    for (const char c : line) {
        drawn += c == ':' || c == ';'
                     ? ','
                     : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return drawn;
}

void NoticeLine::show() {
    shownSerial = engine::Notice::serial();
    framesLeft = SHOW_FRAMES;
    text->gameObject().setActive(true);
    text->setStringValue(forSpriteFont(engine::Notice::latest()));
    // A long line shrinks to the width of the screen rather than leave it.
    const float width = text->getTotalSize();
    // Measured after the text is set, since the width depends on it: 250 pixels gives 200 / 250 =
    // 0.8.
    text->setScale2(width > MAX_WIDTH ? MAX_WIDTH / width : 1.0f);
}

void NoticeLine::update() {
    if (!text) return;
    if (engine::Notice::serial() != shownSerial && !engine::Notice::latest().empty()) show();
    // Stops the countdown at 0, so it never goes negative.
    if (framesLeft == 0) return;
    if (--framesLeft == 0) text->gameObject().setActive(false);
}

}  // namespace quorvex
