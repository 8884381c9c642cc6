#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Component.hpp"
#include "engine/GameObject.hpp"
#include "engine/Templates.hpp"
#include "engine/World.hpp"

namespace quorvex {

class HighScore;
class SimpleButton;
class TextComponent;

// The parts of the high-score panel, made by its template and handed over
// whole, so the opening finds all of them in place.
struct HighscoresPanelObjects {
    engine::Ref<SimpleButton> backButton, prevButton, nextButton, submitButton;
    engine::Ref<TextComponent> textBest;
    engine::Ref<TextComponent> textName;
    const engine::ObjectTemplate* lineTemplate = nullptr;
    engine::Ref<engine::GameObject> cursor;
    // The name entry's frame; the name and its cursor hang from it.
    engine::Ref<engine::GameObject> namePromptBox;
};

// The online table, ten lines a page for ranks 1 to 100, and the entry that
// submits the local best score under a typed name. The page on screen
// changes only when a fetch arrives: `requestedPage` runs ahead of
// `scorePage` while one is pending, and the page buttons wait for it.
class HighscoresPanel : public engine::Component, public HighscoresPanelObjects {
public:
    static constexpr std::string_view TEMPLATE = "highscores_panel";
    static constexpr std::string_view LINE_TEMPLATE = "highscores_line";
    static constexpr std::int32_t LINES = 10;
    static constexpr std::int32_t LAST_PAGE = 9;
    static constexpr float FIRST_LINE_Y = 1.3f;  // units above the panel's centre
    static constexpr float LINE_PITCH = 12;      // pixels between lines
    static constexpr std::size_t SCORE_CHARACTERS = 4;
    static constexpr std::size_t NAME_CHARACTERS = 12;
    static constexpr float NAME_PIXELS = 82;
    static constexpr std::int32_t BLINK_PERIOD = 50;  // frames
    static constexpr std::int32_t BLINK_OFF = 25;     // the cursor shows after this many
    static constexpr std::string_view EMPTY = "...";

    // Set by --highscores: the first game scene opens this panel at once.
    static inline bool openAtStart = false;
    // The panel on screen, if any.
    static inline engine::Ref<HighscoresPanel> shown;

    explicit HighscoresPanel(HighscoresPanelObjects objects);

    // Registers the panel's and its line's templates.
    static void registerTemplate();
    // Upper case, and nothing but A to Z.
    static std::string GetFormatedStringFromInput(std::string_view input);
    // The lines on screen as a JSON array of [rank, name, score] texts; empty
    // while no panel is open.
    static std::string reportJson();

    engine::Ref<engine::GameObject> lines[LINES];
    std::int32_t scorePage = 0;
    std::int32_t requestedPage = 0;
    bool canEnterName = true;
    bool oldBackSpace = false;
    std::int32_t timer = 0;  // frames

    void onCreate() override;
    void update() override;

    void updateLine(engine::GameObject& line, std::int32_t rank, std::string_view name,
                    std::int32_t score) const;
    void updatePage();

private:
    void type();
    void moveCursor();
    void showName(const std::string& name);
    // Asks for that page; it shows when the reply arrives.
    void fetch(std::int32_t page);
    void submit();
};

}  // namespace quorvex
