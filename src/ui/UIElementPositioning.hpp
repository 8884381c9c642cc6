#pragma once
#include "engine/Component.hpp"
#include "engine/Vec.hpp"
#include "game/ScreenLayout.hpp"
#include "rooms/WorldUnits.hpp"

namespace engine {
class Camera;
}

namespace quorvex {

// Margins in reference-screen pixels from each screen edge; a negative one
// leaves that edge free.
struct ALIGNMENT {
    float left = -1, right = -1, top = -1, bottom = -1;
    bool IsUsed() const { return left >= 0 || right >= 0 || top >= 0 || bottom >= 0; }
};

// Pins an interface element to edges of the screen on creation, and again
// whenever the screen changes shape, so the portrait layout fits phones of
// every shape; very tall screens (more than 2.16 times as tall as wide) can
// have margins of their own. The element's parent is expected to be centred
// on the camera.
class UIElementPositioning : public engine::Component, public ScreenLayout {
public:
    // Margin pixels per world unit.
    static constexpr float pixelsPerUnit = WorldUnits::PIXELS_PER_UNIT;
    // Width over height below which a screen counts as very tall.
    static constexpr float TALL_ASPECT = 25.0f / 54.0f;

    explicit UIElementPositioning(ALIGNMENT normal, ALIGNMENT tallRatio = {})
        : normal(normal), tallRatio(tallRatio) {}

    ALIGNMENT normal;
    ALIGNMENT tallRatio;

    void onCreate() override { layOut(); }
    // Without a camera the element keeps its place.
    void layOut() override;
    // The anchored local position for the camera's view; left wins over
    // right, top over bottom, and depth is kept.
    engine::Vec3 GetPosition(const engine::Camera& camera) const;

    // The scale (at most 1) at which something `height` units tall fits the
    // main camera's view with `margin` units above and below: 1 for today's
    // popup and menus on every shape the game is shown at (3:4 at the
    // widest); a taller frame would shrink rather than leave the view.
    static float fitScale(float height, float margin);
};

}  // namespace quorvex
