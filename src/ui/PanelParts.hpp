#pragma once
#include <string>
#include <string_view>

#include "engine/Component.hpp"
#include "engine/GameObject.hpp"
#include "engine/Resources.hpp"
#include "engine/Vec.hpp"
#include "engine/World.hpp"
#include "ui/UiLayers.hpp"

namespace quorvex {

class InGamePopup;
class SimpleButton;
class TextComponent;

// The pieces every panel template is built from, laid out in art pixels from
// the popup frame's centre (y up), on the interface layer.
namespace PanelParts {

// A picture under `parent` (a display without a sprite when `sprite` is null).
engine::GameObject& picture(engine::GameObject& parent, std::string_view name, engine::Vec2 atPx,
                            const engine::Sprite* sprite, int order = UiLayers::CONTENT_ORDER);
// A number drawn with the frame list `digits`, `pitchPx` apart.
engine::Ref<TextComponent> number(engine::GameObject& parent, std::string_view name,
                                  engine::Vec2 atPx, std::string_view digits, float pitchPx,
                                  int order = UiLayers::CONTENT_ORDER);
// A button named by its field, with the sprites "<owner>.<field>_up"/"_down".
engine::Ref<SimpleButton> button(engine::GameObject& panel, std::string_view owner,
                                 std::string_view field, engine::Vec2 atPx, std::string flag = {});

void setShown(engine::GameObject* o, bool shown);
template <class T>
void setShown(const engine::Ref<T>& part, bool shown) {
    if (part) setShown(&part->gameObject(), shown);
}
inline void setShown(const engine::Ref<engine::GameObject>& o, bool shown) {
    setShown(o.get(), shown);
}

// The popup frame a panel hangs from, or null.
InGamePopup* hostOf(const engine::Component& panel);

}  // namespace PanelParts

}  // namespace quorvex
