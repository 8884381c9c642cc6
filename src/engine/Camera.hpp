#pragma once
#include "engine/Color.hpp"
#include "engine/Component.hpp"
#include "engine/Vec.hpp"

namespace engine {

// An orthographic camera looking along +depth from its object's position.
// orthographicSize is half the visible height in world units.
class Camera : public Component {
public:
    ~Camera() override;
    float orthographicSize = 2.5f;
    Color background{0, 0, 0, 1};

    // The camera the renderer draws with: the most recently enabled one.
    static Camera* main();

    // Conversions for a screen of `screen` pixels (origin bottom-left, y up).
    Vec2 worldToScreen(Vec2 world, Vec2 screen) const;
    Vec2 screenToWorld(Vec2 pixel, Vec2 screen) const;
    float pixelsPerUnit(Vec2 screen) const { return screen.y / (2.0f * orthographicSize); }

    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
