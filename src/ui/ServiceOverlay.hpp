#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.hpp"
#include "engine/Component.hpp"
#include "engine/World.hpp"

namespace quorvex {

class SimpleButton;
class TextComponent;

// A screen of the platform's services drawn over whatever scene is up: a
// list with a close button (leaderboard, achievements), a yes/no question,
// or a short notice that goes by itself. One at a time: a new one replaces
// the one showing. Counts rendered frames, so it works while the game is
// paused.
class ServiceOverlay : public engine::Component {
public:
    static constexpr std::string_view OWNER = "service_screen";
    // Above the interface layer, below the scene fader.
    static constexpr int SORTING_LAYER = 300;
    static constexpr int PLATE_ORDER = 1, CONTENT_ORDER = 2;
    static constexpr float DEPTH = 5;  // in front of the camera it hangs from
    static constexpr std::int32_t NOTICE_FRAMES = 120;
    static constexpr engine::Color COVER_TINT{0, 0, 0, 0.6f};

    struct Line {
        std::string text;
        engine::Color color{1, 1, 1, 1};
    };

    engine::Ref<SimpleButton> closeButton, yesButton, noButton;
    std::function<void()> onYes;
    std::int32_t framesLeft = 0;  // > 0: a notice, gone when it reaches 0

    // The overlay showing, if any.
    static ServiceOverlay* current();
    // Whether a screen showing (not a notice) takes the presses meant for a
    // button that is not on it.
    static bool covers(const engine::GameObject& button);
    static void showList(std::string_view title, const std::vector<Line>& lines);
    static void showQuestion(std::string_view question, std::function<void()> yes);
    static void showNotice(std::string_view text);

    // A fresh overlay under the main camera with its dark cover and plate
    // (the notice has no plate); null without a camera. Used by the advert
    // simulator as well.
    static engine::GameObject* makeScreen(const char* name, bool plate);
    static TextComponent& text(engine::GameObject& screen, std::string_view s, float yPixels,
                               engine::Color color = {1, 1, 1, 1});
    static engine::Ref<SimpleButton> button(engine::GameObject& screen, const char* field,
                                            float xPixels, float yPixels);

    void update() override;
    void close();
};

}  // namespace quorvex
