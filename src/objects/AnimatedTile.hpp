#pragma once
#include <string_view>

#include "engine/Component.hpp"
#include "engine/Resources.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/World.hpp"
#include "rooms/Layers.hpp"
#include "rooms/TemplateDef.hpp"

namespace quorvex {

// The record of an animated tile: a wall showing the first of `frames`.
constexpr TemplateDef animatedTile(std::string_view name, std::string_view frames, ShapeDef shape,
                                   std::string_view label = {}) {
    return {.name = name,
            .frameList = frames,
            .shapes = {shape},
            .label = label,
            .layer = Layers::WALLS};
}

// What the tiles that play their record's frames when touched share: the
// frames and the display, showing the first frame until they play.
template <class Base = engine::Component>
class AnimatedTile : public Base {
public:
    engine::FrameList animSprites;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    explicit AnimatedTile(const TemplateArt& art)
        : animSprites(art.frames), spriteRenderer(art.spriteRenderer) {}

    void onCreate() override { spriteRenderer->showFrame(animSprites, 0); }
};

}  // namespace quorvex
