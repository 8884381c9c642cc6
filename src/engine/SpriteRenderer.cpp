#include "engine/SpriteRenderer.hpp"

#include "engine/Renderer.hpp"

namespace engine {

SpriteRenderer::~SpriteRenderer() { Renderer::disable(*this); }

void SpriteRenderer::onEnable() { Renderer::enable(*this); }

void SpriteRenderer::onDisable() { Renderer::disable(*this); }

}  // namespace engine
