/*
 * Builds panel pieces as child objects, turning art pixels into local units on the way in. number
 * starts from picture with no sprite of its own and adds the text to it, while button hands its
 * work to SimpleButton.
 */
#include "ui/PanelParts.hpp"

#include "engine/SpriteRenderer.hpp"
#include "rooms/WorldUnits.hpp"
#include "ui/InGamePopup.hpp"
#include "ui/SimpleButton.hpp"
#include "ui/TextComponent.hpp"

namespace quorvex::PanelParts {

namespace {
// At 64 pixels to the unit, 32 pixels become 0.5. z is 0, so overlapping parts are told apart by
// sorting order.
engine::Vec3 local(engine::Vec2 atPx) {
    return {WorldUnits::pixels(atPx.x), WorldUnits::pixels(atPx.y), 0};
}
}  // namespace

engine::GameObject& picture(engine::GameObject& parent, std::string_view name, engine::Vec2 atPx,
                            const engine::Sprite* sprite, int order) {
    engine::GameObject& o = engine::World::instance().create(std::string(name), &parent);
    o.setLocalPosition(local(atPx));
    auto& display = o.add<engine::SpriteRenderer>(sprite);
    display.setSortingLayer(UiLayers::INTERFACE);
    display.setSortingOrder(order);
    return o;
}

engine::Ref<TextComponent> number(engine::GameObject& parent, std::string_view name,
                                  engine::Vec2 atPx, std::string_view digits, float pitchPx,
                                  int order) {
    engine::GameObject& o = picture(parent, name, atPx, nullptr, order);
    auto& text = o.add<TextComponent>();
    text.numberSprites = engine::Resources::frameList(digits);
    text.labelSize = pitchPx;
    return engine::Ref<TextComponent>(&text);
}

engine::Ref<SimpleButton> button(engine::GameObject& panel, std::string_view owner,
                                 std::string_view field, engine::Vec2 atPx, std::string flag) {
    return engine::Ref<SimpleButton>(
        &SimpleButton::create(panel, owner, field, local(atPx), UiLayers::INTERFACE,
                              UiLayers::CONTENT_ORDER, std::move(flag)));
}

// Null is accepted and ignored, so callers need not check for optional parts.
void setShown(engine::GameObject* o, bool shown) {
    if (o) o->setActive(shown);
}

// Looks only at the direct parent, so it must be given the panel's own component, not one on a
// button or picture inside the panel.
InGamePopup* hostOf(const engine::Component& panel) {
    engine::GameObject* frame = panel.gameObject().parent();
    return frame ? frame->get<InGamePopup>() : nullptr;
}

}  // namespace quorvex::PanelParts
