#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/AudioClip.hpp"
#include "engine/Component.hpp"
#include "engine/GameObject.hpp"
#include "engine/Resources.hpp"
#include "engine/Vec.hpp"
#include "game/Clickable.hpp"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace quorvex {

// A sprite with a box collider that acts as a button: it shows its down
// sprite while the pointer holds it and latches a click when the pointer is
// released over it, wherever the press began. The owning panel consumes the
// click with isPressed(), which also plays the click sound, so each click
// triggers one action and one sound.
//
// The collider only gives the button its shape for the hit test done here;
// it is kept out of the physics world (disabled), so nothing in the rooms can
// meet a button, and the test follows the button while the game is paused
// and physics does not step.
class SimpleButton : public Clickable {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    static constexpr std::string_view BIP_PATH = "sfx/button_bip";
    static constexpr std::string_view BIP2_PATH = "sfx/button_bip2";
    static constexpr std::string_view SWITCH_PATH = "sfx/character_arrow";
    static constexpr float BIP_VOLUME = 0.4f;
    static constexpr float BIP2_VOLUME = 0.25f;  // the press-down sound
    static constexpr float SWITCH_VOLUME = 0.9f;
    // Flags that choose the click sound.
    static constexpr std::string_view FLAG_CHARACTER_ARROW = "character arrow";
    static constexpr std::string_view FLAG_SELECT = "select";  // silent: the panel plays its own
    static constexpr std::string_view FLAG_CONTINUE = "continue";  // silent as well

    // fieldName: the button's name in its panel or menu ("playButton"), as
    // scripted input finds it in the report; flag: chooses the click sound.
    SimpleButton(const engine::Sprite* up, const engine::Sprite* down, std::string fieldName,
                 std::string flag = {});
    ~SimpleButton() override;

    const engine::Sprite* spriteUp = nullptr;
    const engine::Sprite* spriteDown = nullptr;
    bool down = false;
    bool pressed = false;
    std::string flag;
    bool clickable = true;
    Clip buttonBipAudioClip;
    Clip buttonBip2AudioClip;
    Clip buttonSwitchAudioClip;
    engine::SpriteRenderer* spriteRenderer = nullptr;  // null: no sprite changes

    void onCreate() override;
    void update() override;

    // Consumes a waiting click and plays its sound.
    bool isPressed() override;
    bool isDown() const { return down; }
    void setClickable(bool c) { clickable = c; }
    const std::string& fieldName() const { return fieldName_; }

    // Whether the world point lies inside the button's collider.
    bool contains(engine::Vec2 world) const;

    // A button object as every panel makes it: the sprites
    // "<owner>.<fieldName>_up" and "_down", a collider the size of the up
    // sprite, at local position `at` under `parent`, drawn on that sorting
    // layer and order.
    static SimpleButton& create(engine::GameObject& parent, std::string_view owner,
                                std::string_view fieldName, engine::Vec3 at, int sortingLayer,
                                int sortingOrder, std::string flag = {});
    // The same with its sprites given: a button whose face changes with what it shows.
    static SimpleButton& createWithSprites(engine::GameObject& parent, std::string_view fieldName,
                                           const engine::Sprite* up, const engine::Sprite* down,
                                           engine::Vec3 at, int sortingLayer, int sortingOrder,
                                           std::string flag = {});

    // Every live button that is active and clickable, by field name, with its
    // centre in screen pixels (origin bottom-left), for the --report JSON.
    static std::map<std::string, engine::Vec2> clickableCentres();
    // The same as a JSON object: {"playButton": [320, 412], ...}.
    static std::string reportJson();

private:
    void show(const engine::Sprite* sprite);
    void playSound(const Clip& clip, float volume) const;

    std::string fieldName_;
};

}  // namespace quorvex
