/*
 * Shows a paged score table and takes a typed name for the local best score. Requests go to the
 * shared HighScore client, and update() polls its isLoaded and isSubmitted flags, clearing each
 * once handled. fetch() moves only requestedPage; when a load arrives, update() copies it to
 * scorePage and redraws the lines. A submission is followed by a reload of the page on screen. The
 * builders at the end lay out the panel and a single line, which onCreate() instantiates ten
 * times.
 */
#include "ui/HighscoresPanel.hpp"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/Input.hpp"
#include "engine/Json.hpp"
#include "engine/Log.hpp"
#include "engine/Resources.hpp"
#include "engine/Settings.hpp"
#include "game/GameController.hpp"
#include "game/ProgressKeys.hpp"
#include "rooms/WorldUnits.hpp"
#include "services/HighScore.hpp"
#include "ui/InGamePopup.hpp"
#include "ui/PanelParts.hpp"
#include "ui/SimpleButton.hpp"
#include "ui/TextComponent.hpp"

namespace quorvex {

namespace {

using engine::GameObject;

using PanelParts::setShown;

// Searches direct children only and stops at the first with that name. Callers must accept null,
// which also comes back when the child has no text component.
TextComponent* lineText(const GameObject& line, std::string_view name) {
    for (GameObject* c : line.children())
        if (c->name() == name) return c->get<TextComponent>();
    return nullptr;
}

}  // namespace

HighscoresPanel::HighscoresPanel(HighscoresPanelObjects objects)
    : HighscoresPanelObjects(std::move(objects)) {}

std::string HighscoresPanel::GetFormatedStringFromInput(std::string_view input) {
    std::string out;
    // The unsigned type matters: std::toupper is undefined for negative values other than EOF,
    // which a plain char may hold. "Ann-3" comes out as "ANN".
    for (unsigned char c : input) {
        const auto upper = static_cast<char>(std::toupper(c));
        if (upper >= 'A' && upper <= 'Z') out += upper;
    }
    return out;
}

std::string HighscoresPanel::reportJson() {
    std::string out = "[";
    if (const HighscoresPanel* panel = shown.get()) {
        for (const auto& line : panel->lines) {
            if (!line) continue;
            // The opening bracket is already in the string, so a size above 1 means an earlier
            // line was written and a comma is due.
            if (out.size() > 1) out += ", ";
            std::string texts;
            for (const char* part : {"text_rank", "text_name", "text_score"}) {
                const TextComponent* t = lineText(*line, part);
                texts += (texts.empty() ? "" : ", ") +
                         engine::jsonString(t ? t->getStringValue() : std::string());
            }
            out += "[" + texts + "]";
        }
    }
    return out + "]";
}

// Builds the lines with their ranks first and then asks for the scores, so the table has its shape
// while the reply is pending.
void HighscoresPanel::onCreate() {
    shown.reset(this);
    for (std::int32_t k = 0; k < LINES; ++k) {
        // Without a line template the panel still opens, only with no lines; the other methods
        // check each line reference before use.
        if (!lineTemplate) break;
        const float y =
            FIRST_LINE_Y - LINE_PITCH * static_cast<float>(k) / WorldUnits::PIXELS_PER_UNIT;
        GameObject& line = lineTemplate->instantiate({0, y, 0}, &gameObject());
        lines[k].reset(&line);
        // The empty name makes updateLine() write the rank alone, leaving the name and score as
        // the template made them.
        updateLine(line, k + 1, "", 0);
    }
    // Requests go by first rank, not by page, so 1 asks for page 0.
    HighScore::ensure().LoadHighScores(1);
    if (textBest) textBest->setValue(GameController::bestScore);
    moveCursor();
    // The entry is offered only when the best score beats the one last submitted. The stored value
    // defaults to 0, so a best score of 0 hides it too.
    if (engine::Settings::getInt(ProgressKeys::HIGHSCORE_SAVED, 0) >= GameController::bestScore) {
        setShown(submitButton, false);
        setShown(namePromptBox, false);
    }
}

void HighscoresPanel::updateLine(GameObject& line, std::int32_t rank, std::string_view name,
                                 std::int32_t score) const {
    if (TextComponent* text = lineText(line, "text_rank"))
        text->setStringValue(std::to_string(rank) + ".");
    // An empty name means "rank only". To blank a row, pass EMPTY, which is not an empty string
    // and so gets past this check.
    if (name.empty()) return;
    if (TextComponent* text = lineText(line, "text_name")) {
        std::string upper(name);
        std::ranges::transform(upper, upper.begin(),
                               [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        text->setStringValue(upper);
    }
    // A score of 0 is shown as the placeholder; others keep at most their first four characters.
    if (TextComponent* text = lineText(line, "text_score"))
        text->setStringValue(score != 0 ? std::to_string(score).substr(0, SCORE_CHARACTERS)
                                        : std::string(EMPTY));
}

// Resets all ten rows before filling them, so a short reply leaves placeholders and not rows of
// the previous page. On scorePage 2 the placeholders are ranked 21 to 30; filled rows take the
// rank that came with the score.
void HighscoresPanel::updatePage() {
    for (std::int32_t k = 0; k < LINES; ++k)
        if (GameObject* line = lines[k].get())
            updateLine(*line, scorePage * LINES + k + 1, EMPTY, 0);
    const HighScore* client = HighScore::instance.get();
    if (!client) return;
    // Capped at ten because the lines array has no room for a longer reply.
    const std::size_t n = std::min(client->highScores.size(), static_cast<std::size_t>(LINES));
    for (std::size_t i = 0; i < n; ++i) {
        const HighScore::Score& s = client->highScores[i];
        if (GameObject* line = lines[i].get()) updateLine(*line, s.rank, s.userName, s.value);
    }
}

// Puts the cursor at the end of the name as drawn, so it has to be called after each change of the
// text. Both objects hang from the prompt box, so their local positions can be compared directly.
void HighscoresPanel::moveCursor() {
    if (!cursor || !textName) return;
    const engine::Vec3 at = textName->gameObject().localPosition();
    cursor->setLocalPosition(
        {at.x + WorldUnits::pixels(textName->getTotalSize()), at.y + WorldUnits::pixels(1), at.z});
}

void HighscoresPanel::showName(const std::string& name) {
    if (textName) textName->setStringValue(name);
}

void HighscoresPanel::type() {
    const bool backSpace = engine::Input::key(engine::Key::Backspace);
    std::string name = textName ? textName->getStringValue() : std::string();
    // Acts only on the frame the key goes down, so holding Backspace removes a single letter.
    if (backSpace && !oldBackSpace && !name.empty()) {
        name.pop_back();
        showName(name);
        moveCursor();
    } else if (!engine::Input::text().empty()) {
        // Filtering can leave nothing to add, for example when only digits were typed; the name
        // then stays as it was.
        name += GetFormatedStringFromInput(engine::Input::text());
        name.resize(std::min(name.size(), NAME_CHARACTERS));
        showName(name);
        // The width is measured on the text component, so the name must be shown before it can be
        // tested. A name of wide letters can pass 82 pixels before it reaches 12 characters, and
        // its last letter is then dropped.
        if (textName && textName->getTotalSize() > NAME_PIXELS) {
            name.pop_back();
            showName(name);
        }
        moveCursor();
    }
    oldBackSpace = backSpace;
}

// Moving requestedPage away from scorePage is what marks a fetch as pending in update(). Page 3
// asks for ranks from 31.
void HighscoresPanel::fetch(std::int32_t page) {
    requestedPage = page;
    if (HighScore* client = HighScore::instance.get())
        client->LoadHighScores(requestedPage * LINES + 1);
}

void HighscoresPanel::submit() {
    const std::string name = textName ? textName->getStringValue() : std::string();
    if (name.empty()) return;
    engine::Log::write("submit");
    if (HighScore* client = HighScore::instance.get())
        client->Submit(name, GameController::bestScore, 0);
    setShown(submitButton, false);
    setShown(namePromptBox, false);
    // Remembers which score was entered, so onCreate() hides the entry until the best score rises
    // above it.
    engine::Settings::setInt(ProgressKeys::HIGHSCORE_SAVED, GameController::bestScore);
    engine::Settings::save();
}

void HighscoresPanel::update() {
    ++timer;
    // The cursor is hidden for remainders 0 to 25 and shown for 26 to 49.
    if (canEnterName) setShown(cursor.get(), timer % BLINK_PERIOD > BLINK_OFF);
    HighScore* client = HighScore::instance.get();
    // Handled before the buttons are read, so a page that arrives in this frame already frees
    // them. Clearing the flag keeps the same reply from being drawn again next frame.
    if (client && client->isLoaded) {
        scorePage = requestedPage;
        updatePage();
        client->isLoaded = false;
    }
    // Fetches the page on screen again so that a new entry can appear in it.
    if (client && client->isSubmitted) {
        client->LoadHighScores(scorePage * LINES + 1);
        client->isSubmitted = false;
    }
    setShown(nextButton, scorePage != LAST_PAGE);
    setShown(prevButton, scorePage != 0);
    type();

    if (backButton && backButton->isPressed()) {
        if (InGamePopup* host = PanelParts::hostOf(*this)) host->switchPanel(InGamePopup::SCORE);
    }
    // While a reply is awaited, a press on either page button leaves update() at once, which keeps
    // requestedPage from running further ahead.
    const bool pending = scorePage != requestedPage;
    if (nextButton && nextButton->isPressed()) {
        if (pending) return;
        fetch(std::min(requestedPage + 1, LAST_PAGE));
    }
    if (prevButton && prevButton->isPressed()) {
        if (pending) return;
        fetch(std::max(requestedPage - 1, 0));
    }
    if (submitButton && submitButton->isPressed()) submit();
}

// ---- the templates: the panel laid out on the popup frame, and one line ----

namespace {

// Art pixels from the frame's centre, y up.
constexpr float TITLE_Y = 108;
constexpr float RANK_X = -86, NAME_X = -60, SCORE_X = 46;
constexpr float BEST_Y = -46, BEST_LABEL_X = -40, BEST_X = 36;
constexpr float BEST_DIGIT_PITCH = 16;  // the panel digits are 14 pixels wide
constexpr float ENTRY_Y = -74, BOX_X = -88, SUBMIT_X = 58;
constexpr float BUTTONS_Y = -108, BACK_X = -62, PREV_X = 14, NEXT_X = 50;

// Makes a picture object without a sprite, used only to give the text a name and a position.
TextComponent& text(GameObject& parent, std::string_view name, engine::Vec2 atPx,
                    TextComponent::ALIGN align) {
    auto& t = PanelParts::picture(parent, name, atPx, nullptr).add<TextComponent>();
    t.align = align;
    return t;
}

// The three names must match those that updateLine() and reportJson() look up, since lineText()
// finds the parts by name.
void buildLine(GameObject& line) {
    for (auto [name, x] : {std::pair{"text_rank", RANK_X}, std::pair{"text_name", NAME_X},
                           std::pair{"text_score", SCORE_X}})
        text(line, name, {x, 0}, TextComponent::LEFT);
}

void buildPanel(GameObject& panel) {
    using PanelParts::picture;
    constexpr std::string_view owner = HighscoresPanel::TEMPLATE;
    HighscoresPanelObjects parts;
    text(panel, "title", {0, TITLE_Y}, TextComponent::CENTER).setStringValue("HIGH SCORES");
    picture(panel, "bestLabel", {BEST_LABEL_X, BEST_Y},
            engine::Resources::sprite("score_panel.bestLabel"));
    parts.textBest = PanelParts::number(panel, "textBest", {BEST_X, BEST_Y},
                                        "panel_text.numberSprites", BEST_DIGIT_PITCH);

    // The name and cursor are made as children of this box, so hiding the box after a submission
    // hides them as well.
    GameObject& box = picture(panel, "namePromptBox", {BOX_X, ENTRY_Y},
                              engine::Resources::sprite("highscores_panel.namePromptBox"));
    parts.namePromptBox.reset(&box);
    parts.textName.reset(&text(box, "textName", {0, 0}, TextComponent::LEFT));
    // The name's glyphs begin LEFT_START pixels right of its origin, and so
    // does the caret inside the cursor, which the panel places by the name's width.
    GameObject& cursor = engine::World::instance().create("cursor", &box);
    picture(cursor, "caret", {TextComponent::LEFT_START, 0},
            engine::Resources::sprite("highscores_panel.cursor"));
    parts.cursor.reset(&cursor);

    parts.submitButton = PanelParts::button(panel, owner, "submitButton", {SUBMIT_X, ENTRY_Y});
    parts.backButton = PanelParts::button(panel, owner, "backButton", {BACK_X, BUTTONS_Y});
    parts.prevButton = PanelParts::button(panel, owner, "prevButton", {PREV_X, BUTTONS_Y});
    parts.nextButton = PanelParts::button(panel, owner, "nextButton", {NEXT_X, BUTTONS_Y});
    // Looked up while the panel is being built, so the line template must be registered by then.
    parts.lineTemplate = engine::Templates::find(HighscoresPanel::LINE_TEMPLATE);
    panel.add<HighscoresPanel>(std::move(parts));
}

}  // namespace

void HighscoresPanel::registerTemplate() {
    engine::Templates::add(std::string(LINE_TEMPLATE), buildLine);
    engine::Templates::add(std::string(TEMPLATE), buildPanel);
}

}  // namespace quorvex
