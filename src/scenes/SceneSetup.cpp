/*
 * Provides the sound manager and the camera that scenes need before their own objects.
 */
#include "scenes/SceneSetup.hpp"

#include "engine/Camera.hpp"
#include "engine/Renderer.hpp"
#include "engine/Templates.hpp"
#include "engine/World.hpp"
#include "game/GameController.hpp"
#include "scenes/ZandovoIntro.hpp"
#include "services/SoundManager.hpp"

namespace quorvex {

void ensureSoundManager() {
    engine::GameObject* made = engine::Templates::instantiate(SoundManager::TEMPLATE);
    SoundManager* fresh = made ? made->get<SoundManager>() : nullptr;
    // A new object is requested on every call. Unless it became the shared instance, an earlier
    // manager is still in charge and its settings are not read again.
    if (!fresh || SoundManager::instance.get() != fresh) return;
    ZandovoIntro::readSoundSettings(*fresh);
}

engine::GameObject& makeCamera(engine::Color background) {
    engine::GameObject& camera = engine::World::instance().create("Main Camera");
    camera.setLocalPosition({0, 0, GameController::cameraDepth});
    auto& cam = camera.add<engine::Camera>();
    cam.background = background;
    const engine::Vec2 screen = engine::Renderer::screenSize();
    // Half the view's height in world units, worked out from the screen's width and height.
    cam.orthographicSize = GameController::viewHalfHeight(screen.x, screen.y);
    return camera;
}

}  // namespace quorvex
