#include "engine/Camera.hpp"

#include <algorithm>
#include <vector>

#include "engine/GameObject.hpp"

namespace engine {

namespace {
std::vector<Camera*>& enabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera::~Camera() { std::erase(enabledCameras(), this); }

Camera* Camera::main() { return enabledCameras().empty() ? nullptr : enabledCameras().back(); }

void Camera::onEnable() { enabledCameras().push_back(this); }

void Camera::onDisable() { std::erase(enabledCameras(), this); }

Vec2 Camera::worldToScreen(Vec2 world, Vec2 screen) const {
    const Vec2 eye = gameObject().position().xy();
    const float ppu = pixelsPerUnit(screen);
    return {(world.x - eye.x) * ppu + screen.x / 2, (world.y - eye.y) * ppu + screen.y / 2};
}

Vec2 Camera::screenToWorld(Vec2 pixel, Vec2 screen) const {
    const Vec2 eye = gameObject().position().xy();
    const float ppu = pixelsPerUnit(screen);
    return {(pixel.x - screen.x / 2) / ppu + eye.x, (pixel.y - screen.y / 2) / ppu + eye.y};
}

}  // namespace engine
