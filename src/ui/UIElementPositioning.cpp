/*
 * Turns margins measured from the screen's edges into a local position, taking the camera's
 * orthographic size as half the view's height and deriving half its width from the screen's
 * aspect. Layout writes that position back only when a main camera exists. The scale helper reads
 * the same camera but moves nothing.
 */
#include "ui/UIElementPositioning.hpp"

#include <algorithm>

#include "engine/Camera.hpp"
#include "engine/GameObject.hpp"
#include "engine/Renderer.hpp"

namespace quorvex {

void UIElementPositioning::layOut() {
    if (const engine::Camera* camera = engine::Camera::main())
        gameObject().setLocalPosition(GetPosition(*camera));
}

float UIElementPositioning::fitScale(float height, float margin) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera || height <= 0) return 1;
    // With an orthographic size of 6, a height of 12 and a margin of 1 give 12 / 14, about 0.86.
    return std::min(1.0f, 2 * camera->orthographicSize / (height + 2 * margin));
}

engine::Vec3 UIElementPositioning::GetPosition(const engine::Camera& camera) const {
    const engine::Vec2 screen = engine::Renderer::screenSize();
    const float aspect = screen.y > 0 ? screen.x / screen.y : 1;
    const float h = camera.orthographicSize;
    const float halfWidth = aspect * h;

    const ALIGNMENT* chosen = nullptr;
    // A very tall screen whose own margins are all negative falls through to the normal ones.
    if (aspect < TALL_ASPECT && tallRatio.IsUsed()) {
        chosen = &tallRatio;
    } else if (normal.IsUsed()) {
        chosen = &normal;
    }
    engine::Vec3 p = gameObject().localPosition();
    if (!chosen) return p;
    if (chosen->left >= 0) {
        p.x = chosen->left / pixelsPerUnit - halfWidth;
    } else if (chosen->right >= 0) {
        p.x = halfWidth - chosen->right / pixelsPerUnit;
    }
    if (chosen->top >= 0) {
        p.y = h - chosen->top / pixelsPerUnit;
    } else if (chosen->bottom >= 0) {
        p.y = chosen->bottom / pixelsPerUnit - h;
    }
    return p;
}

}  // namespace quorvex
