#pragma once
#include <cstdint>

#include "engine/Resources.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/World.hpp"
#include "objects/Crusher.hpp"

namespace quorvex {

struct TemplateArt;

// A blinking laser that travels with a crushing block's group: it speeds up
// and stops as the blocks do, and shows every second step.
class SquashBlockLaser : public Crusher {
public:
    engine::FrameList sprites;  // 3 frames, each shown for two steps
    engine::Ref<engine::SpriteRenderer> sr;
    std::int32_t timer = 0;  // steps since creation

    explicit SquashBlockLaser(const TemplateArt& art);
    static void registerTemplates();

    void fixedUpdate() override;
};

}  // namespace quorvex
