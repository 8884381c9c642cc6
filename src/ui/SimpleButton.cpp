/*
 * Implements the sprite button: hit test, press state, click sound and a report of the buttons
 * that can be clicked. update() turns the pointer's position and events into the down and pressed
 * states, and the owner later collects the click through isPressed(). An open service screen
 * counts as the pointer being elsewhere for buttons not on it. Buttons also enter a shared list
 * when constructed and leave it when destroyed, and the report is made from that list.
 */
#include "ui/SimpleButton.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Audio.hpp"
#include "engine/BoxCollider.hpp"
#include "engine/Camera.hpp"
#include "engine/Input.hpp"
#include "engine/Renderer.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/World.hpp"
#include "rooms/WorldUnits.hpp"
#include "services/SoundManager.hpp"
#include "ui/ServiceOverlay.hpp"

namespace quorvex {

namespace {

// Every constructed button, for the report; each removes itself when its
// object goes.
std::vector<SimpleButton*>& liveButtons() {
    static std::vector<SimpleButton*> buttons;
    return buttons;
}

}  // namespace

SimpleButton::SimpleButton(const engine::Sprite* up, const engine::Sprite* down,
                           std::string fieldName, std::string flag)
    : spriteUp(up), spriteDown(down), flag(std::move(flag)), fieldName_(std::move(fieldName)) {
    liveButtons().push_back(this);
}

SimpleButton::~SimpleButton() { std::erase(liveButtons(), this); }

void SimpleButton::onCreate() {
    buttonBipAudioClip = engine::Audio::clip(BIP_PATH);
    buttonBip2AudioClip = engine::Audio::clip(BIP2_PATH);
    buttonSwitchAudioClip = engine::Audio::clip(SWITCH_PATH);
    // Found only if the sprite display was added before this component, which is the order
    // createWithSprites keeps.
    spriteRenderer = gameObject().get<engine::SpriteRenderer>();
}

SimpleButton& SimpleButton::create(engine::GameObject& parent, std::string_view owner,
                                   std::string_view fieldName, engine::Vec3 at, int sortingLayer,
                                   int sortingOrder, std::string flag) {
    // Owner "service_screen" and field "yesButton" give "service_screen.yesButton_up" and
    // "service_screen.yesButton_down".
    const std::string base = std::string(owner) + "." + std::string(fieldName);
    return createWithSprites(parent, fieldName, engine::Resources::sprite(base + "_up"),
                             engine::Resources::sprite(base + "_down"), at, sortingLayer,
                             sortingOrder, std::move(flag));
}

SimpleButton& SimpleButton::createWithSprites(engine::GameObject& parent,
                                              std::string_view fieldName, const engine::Sprite* up,
                                              const engine::Sprite* down, engine::Vec3 at,
                                              int sortingLayer, int sortingOrder,
                                              std::string flag) {
    engine::GameObject& o = engine::World::instance().create(std::string(fieldName), &parent);
    o.setLocalPosition(at);
    auto& sprite = o.add<engine::SpriteRenderer>(up);
    sprite.setSortingLayer(sortingLayer);
    sprite.setSortingOrder(sortingOrder);
    // The face is the whole picture; the pivot is its centre.
    engine::Vec2 size{1, 1};
    if (up) size = {WorldUnits::pixels(up->region.w), WorldUnits::pixels(up->region.h)};
    o.add<engine::BoxCollider>(size).setEnabled(false);
    return o.add<SimpleButton>(up, down, std::string(fieldName), std::move(flag));
}

bool SimpleButton::contains(engine::Vec2 world) const {
    const auto* box = gameObject().get<engine::BoxCollider>();
    if (!box) return false;
    // Testing in the button's own space lets the box follow its position, rotation and scale. For
    // a box 32 art pixels wide drawn at scale 2, a point 24 pixels right of the centre becomes 12
    // locally, within the half width of 16. The edges count as inside.
    const engine::Vec2 local = gameObject().worldTransform().inverse().apply(world);
    const engine::Vec2 d = local - box->offset();
    return std::abs(d.x) <= box->size().x / 2 && std::abs(d.y) <= box->size().y / 2;
}

void SimpleButton::update() {
    const engine::Camera* camera = engine::Camera::main();
    // The camera is tested first because the last operand uses it.
    const bool over = camera && clickable && !ServiceOverlay::covers(gameObject()) &&
                      contains(camera->screenToWorld(engine::Input::pointerPosition(),
                                                     engine::Renderer::screenSize()));
    if (!over) {
        // Leaving the button cancels a hold and a click not consumed yet.
        show(spriteUp);
        down = false;
        pressed = false;
        return;
    }
    if (engine::Input::pointerDown()) {
        show(spriteDown);
        down = true;
        playSound(buttonBip2AudioClip, BIP2_VOLUME);
    }
    // Not an else branch: a press and release that arrive in the same frame are both handled, and
    // the click is still latched.
    if (engine::Input::pointerUp()) {
        down = false;
        // The click waits here until isPressed() takes it or the pointer leaves. It is a flag and
        // not a count, so two releases before it is taken make one click.
        pressed = true;
        show(spriteUp);
    }
}

bool SimpleButton::isPressed() {
    if (!pressed) return false;
    // Cleared before returning, so a second call for the same click gives false and plays nothing.
    pressed = false;
    // Without a flag, or with one not listed here, the button plays the ordinary bip.
    if (flag == FLAG_CHARACTER_ARROW) {
        playSound(buttonSwitchAudioClip, SWITCH_VOLUME);
    } else if (flag != FLAG_SELECT && flag != FLAG_CONTINUE) {
        playSound(buttonBipAudioClip, BIP_VOLUME);
    }
    return true;
}

void SimpleButton::show(const engine::Sprite* sprite) {
    if (spriteRenderer) spriteRenderer->setSprite(sprite);
}

void SimpleButton::playSound(const Clip& clip, float volume) const {
    if (SoundManager::instance) SoundManager::instance->playSound(clip, volume, false);
}

std::map<std::string, engine::Vec2> SimpleButton::clickableCentres() {
    std::map<std::string, engine::Vec2> centres;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return centres;
    const engine::Vec2 screen = engine::Renderer::screenSize();
    for (const SimpleButton* b : liveButtons()) {
        const engine::GameObject& o = b->gameObject();
        if (!b->clickable || !o.activeInHierarchy() || o.isDestroyed() || b->fieldName_.empty())
            continue;
        const auto* box = o.get<engine::BoxCollider>();
        // Without a collider the object's own origin serves as the centre.
        const engine::Vec2 local = box ? box->offset() : engine::Vec2{};
        // Names are the keys, so when two listed buttons share a field name, the one constructed
        // later is reported.
        centres[b->fieldName_] = camera->worldToScreen(o.worldTransform().apply(local), screen);
    }
    return centres;
}

std::string SimpleButton::reportJson() {
    std::string out = "{";
    for (const auto& [name, at] : clickableCentres()) {
        // The string holds only the opening brace before the first entry, so a comma goes in front
        // of each entry but the first. A centre at (319.6, 411.5) is written as [320, 412], and no
        // buttons at all gives {}.
        if (out.size() > 1) out += ", ";
        out += "\"" + name + "\": [" + std::to_string(std::lround(at.x)) + ", " +
               std::to_string(std::lround(at.y)) + "]";
    }
    return out + "}";
}

}  // namespace quorvex
