#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Component.hpp"
#include "engine/World.hpp"

namespace engine {
class GameObject;
}

namespace quorvex {

class TextComponent;

// The one line at the foot of the game screen that tells the player what
// went wrong while play goes on (engine::Notice: progress that cannot be
// saved, a damaged store replaced). Each notice shows once for a few
// seconds, in the sprite font, paused or not; a reload of the scene does not
// show it again.
class NoticeLine : public engine::Component {
public:
    static constexpr std::int32_t SHOW_FRAMES = 360;  // six seconds at 60 frames a second
    static constexpr float BOTTOM_MARGIN = 56;        // reference-screen pixels
    // Pixels of the about 213 the view is wide (10/3 units at 64 pixels each).
    static constexpr float MAX_WIDTH = 200;
    static constexpr int SORTING_LAYER = 100;  // with the counters

    static inline engine::Ref<NoticeLine> instance;

    engine::Ref<TextComponent> text;
    std::int32_t framesLeft = 0;

    // Under the camera, pinned to the bottom of the view.
    static NoticeLine& create(engine::GameObject& camera);
    void onCreate() override;
    void update() override;
    // The line as the sprite font can draw it: upper case, stops for colons.
    static std::string forSpriteFont(std::string_view line);

private:
    void show();
    // The serial of the last notice shown, for the whole program.
    static inline std::uint64_t shownSerial = 0;
};

}  // namespace quorvex
