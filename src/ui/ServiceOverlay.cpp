/*
 * Draws modal screens and short notices over the running scene, one at a time, tracked by a single
 * shared reference. Each show function has makeScreen replace the old screen and hang a new one
 * from the main camera, adds text and buttons, and attaches a ServiceOverlay component last. From
 * then on update() polls the buttons or counts a notice down, and close() ends the screen.
 * Ordinary buttons ask covers() before they react, which is how a list or question keeps presses
 * from the scene below.
 */
#include "ui/ServiceOverlay.hpp"

#include "engine/Camera.hpp"
#include "engine/GameObject.hpp"
#include "engine/Renderer.hpp"
#include "engine/Resources.hpp"
#include "engine/SpriteRenderer.hpp"
#include "rooms/WorldUnits.hpp"
#include "ui/InGamePopup.hpp"
#include "ui/SimpleButton.hpp"
#include "ui/TextComponent.hpp"

namespace quorvex {

namespace {
using WorldUnits::pixels;
// Art pixels from the plate's centre, y up.
constexpr float TITLE_Y = 110;
constexpr float FIRST_LINE_Y = 84, LINE_PITCH = 14;
constexpr float CLOSE_Y = -108;
constexpr float QUESTION_Y = 30, ANSWER_X = 32, ANSWER_Y = -20;
constexpr float NOTICE_Y = -130, NOTICE_HEIGHT = 24;  // near the bottom of the reference view

engine::Ref<engine::GameObject>& showing() {
    static engine::Ref<engine::GameObject> screen;
    return screen;
}

engine::GameObject& layer(engine::GameObject& parent, const char* name, std::string_view sprite,
                          int order) {
    engine::GameObject& o = engine::World::instance().create(name, &parent);
    auto& display = o.add<engine::SpriteRenderer>(engine::Resources::sprite(sprite));
    display.setSortingLayer(ServiceOverlay::SORTING_LAYER);
    display.setSortingOrder(order);
    return o;
}
}  // namespace

// Also null when the screen was built through makeScreen alone, without the ServiceOverlay
// component.
ServiceOverlay* ServiceOverlay::current() {
    engine::GameObject* screen = showing().get();
    return screen ? screen->get<ServiceOverlay>() : nullptr;
}

bool ServiceOverlay::covers(const engine::GameObject& button) {
    const engine::GameObject* screen = showing().get();
    if (!screen) return false;
    // A notice blocks nothing, so the buttons below it keep working while it counts down. A screen
    // that has no ServiceOverlay component still blocks.
    if (const auto* overlay = screen->get<ServiceOverlay>(); overlay && overlay->framesLeft > 0)
        return false;
    // The walk starts at the button itself and climbs its parents; meeting the screen means the
    // button belongs to it and must stay usable.
    for (const engine::GameObject* o = &button; o; o = o->parent())
        if (o == screen) return false;
    return true;
}

engine::GameObject* ServiceOverlay::makeScreen(const char* name, bool plate) {
    engine::Camera* camera = engine::Camera::main();
    // Checked before the old screen is destroyed, so a call without a camera leaves the overlay
    // that is showing in place.
    if (!camera) return nullptr;
    if (engine::GameObject* old = showing().get()) engine::World::instance().destroy(*old);
    engine::GameObject& screen = engine::World::instance().create(name, &camera->gameObject());
    screen.setLocalPosition({0, 0, DEPTH});
    showing().reset(&screen);

    engine::GameObject& cover = layer(screen, "cover", InGamePopup::DARK_SPRITE, 0);
    const engine::Vec2 size = engine::Renderer::screenSize();
    // Whole art pixels per screen pixel, far more than the view on every shape.
    cover.setLocalScale(
        {size.x / InGamePopup::DARK_ART_PIXELS, size.y / InGamePopup::DARK_ART_PIXELS, 1});
    if (auto* display = cover.get<engine::SpriteRenderer>()) display->setColor(COVER_TINT);
    if (plate) layer(screen, "plate", InGamePopup::FRAME_SPRITE, PLATE_ORDER);
    return &screen;
}

TextComponent& ServiceOverlay::text(engine::GameObject& screen, std::string_view s, float yPixels,
                                    engine::Color color) {
    engine::GameObject& o = engine::World::instance().create("text", &screen);
    o.setLocalPosition({0, pixels(yPixels), 0});
    // This display has no sprite of its own; it is here because the glyphs copy their sorting
    // layer and order from it. It has to be set up before the string is laid out.
    auto& display = o.add<engine::SpriteRenderer>();
    display.setSortingLayer(SORTING_LAYER);
    display.setSortingOrder(CONTENT_ORDER);
    auto& t = o.add<TextComponent>();
    // Set before setStringValue, since each glyph takes the colour at the moment it is created.
    t.color = color;
    t.setStringValue(s);
    return t;
}

engine::Ref<SimpleButton> ServiceOverlay::button(engine::GameObject& screen, const char* field,
                                                 float xPixels, float yPixels) {
    // The owner and field choose the pictures: "closeButton" uses the sprites
    // "service_screen.closeButton_up" and "service_screen.closeButton_down".
    return engine::Ref<SimpleButton>(&SimpleButton::create(
        screen, OWNER, field, {pixels(xPixels), pixels(yPixels), 0}, SORTING_LAYER, CONTENT_ORDER));
}

void ServiceOverlay::showList(std::string_view title, const std::vector<Line>& lines) {
    engine::GameObject* screen = makeScreen("serviceList", true);
    if (!screen) return;
    text(*screen, title, TITLE_Y);
    // Lines go down from here by the pitch: 84, 70, 56 and so on, in art pixels.
    float y = FIRST_LINE_Y;
    for (const Line& line : lines) {
        text(*screen, line.text, y, line.color);
        y -= LINE_PITCH;
    }
    // The buttons first: they take the pointer before the overlay asks them.
    auto close = button(*screen, "closeButton", 0, CLOSE_Y);
    screen->add<ServiceOverlay>().closeButton = close;
}

void ServiceOverlay::showQuestion(std::string_view question, std::function<void()> yes) {
    engine::GameObject* screen = makeScreen("serviceQuestion", true);
    if (!screen) return;
    text(*screen, question, QUESTION_Y);
    auto yesButton = button(*screen, "yesButton", -ANSWER_X, ANSWER_Y);
    auto noButton = button(*screen, "noButton", ANSWER_X, ANSWER_Y);
    auto& overlay = screen->add<ServiceOverlay>();
    overlay.yesButton = yesButton;
    overlay.noButton = noButton;
    overlay.onYes = std::move(yes);
}

void ServiceOverlay::showNotice(std::string_view s) {
    engine::GameObject* screen = makeScreen("serviceNotice", false);
    if (!screen) return;
    // A strip, not the whole view: the notice leaves the screen under it readable.
    if (!screen->children().empty()) {
        // The cover is the first child because makeScreen creates it before anything else. Its
        // width is kept and only the height shrinks, so the strip still spans the view.
        engine::GameObject& cover = *screen->children().front();
        cover.setLocalScale(
            {cover.localScale().x, NOTICE_HEIGHT / InGamePopup::DARK_ART_PIXELS, 1});
        cover.setLocalPosition({0, pixels(NOTICE_Y), 0});
    }
    text(*screen, s, NOTICE_Y);
    screen->add<ServiceOverlay>().framesLeft = NOTICE_FRAMES;
}

void ServiceOverlay::update() {
    // Lists and questions keep framesLeft at 0 and skip the countdown. A notice starts at 120 and
    // closes in its 120th update, about two seconds at 60 frames per second.
    if (framesLeft > 0 && --framesLeft == 0) {
        close();
        return;
    }
    const auto pressed = [](const engine::Ref<SimpleButton>& b) { return b && b->isPressed(); };
    if (pressed(closeButton) || pressed(noButton)) close();
    if (pressed(yesButton)) {
        // Closing comes before the callback, so a screen that the callback opens becomes the one
        // showing and is not closed here.
        close();
        if (onYes) onYes();
    }
}

void ServiceOverlay::close() {
    // The shared reference is cleared only if it still points to this screen; closing one that was
    // already replaced must not forget its successor.
    if (showing().get() == &gameObject()) showing().reset();
    engine::World::instance().destroy(gameObject());
}

}  // namespace quorvex
