#include "scenes/GameScenes.hpp"

#include "engine/Camera.hpp"
#include "engine/Scenes.hpp"
#include "engine/World.hpp"

namespace quorvex {

namespace {
// A calm dark blue until the rooms arrive.
constexpr engine::Color backdrop{0.08f, 0.10f, 0.18f, 1};
constexpr float cameraDepth = -10;
constexpr float viewHalfHeight = 2.5f;
}  // namespace

void registerScenes() {
    engine::Scenes::add("game", [] {
        engine::GameObject& camera = engine::World::instance().create("Main Camera");
        camera.setLocalPosition({0, 0, cameraDepth});
        auto& cam = camera.add<engine::Camera>();
        cam.orthographicSize = viewHalfHeight;
        cam.background = backdrop;
    });
}

}  // namespace quorvex
