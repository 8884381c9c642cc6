/*
 * Picks animation frames by bounds-checked index and ties a display's registration with Renderer
 * to its being enabled, disabled or destroyed.
 */
#include "engine/SpriteRenderer.hpp"

#include <iterator>

#include "engine/GameObject.hpp"
#include "engine/Renderer.hpp"

namespace engine {

const Sprite* frameAt(const FrameList& frames, std::ptrdiff_t index) {
    return index >= 0 && index < std::ssize(frames) ? frames[static_cast<std::size_t>(index)]
                                                    : nullptr;
}

void SpriteRenderer::showFrame(const FrameList& frames, std::ptrdiff_t index) {
    // A null entry inside the list also leaves the sprite as it was.
    if (const Sprite* frame = frameAt(frames, index)) sprite_ = frame;
}

void showFrame(GameObject* o, const FrameList& frames, std::ptrdiff_t index) {
    if (auto* display = o ? o->get<SpriteRenderer>() : nullptr) display->showFrame(frames, index);
}

// Renderer::disable can therefore get a display that was never enabled or is already disabled.
SpriteRenderer::~SpriteRenderer() { Renderer::disable(*this); }

void SpriteRenderer::onEnable() { Renderer::enable(*this); }

void SpriteRenderer::onDisable() { Renderer::disable(*this); }

}  // namespace engine
