#pragma once
#include <cstdint>

#include "engine/Resources.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/World.hpp"
#include "objects/Crusher.hpp"

namespace quorvex {

struct TemplateArt;

// One cell of a crushing block (a layout composes bigger blocks of several
// cells, each with its own copy of the group's path). It speeds up from rest
// towards each point, slams to a stop on it with a shake and a bang, and
// winces and glares after each slam.
class SquashBlock : public Crusher {
public:
    static constexpr float SHAKE = 2.6f;  // pixels, along the axis of the slam
    static constexpr float SLAM_VOLUME = 0.4f;
    static constexpr std::int32_t LAST_EYE_FRAME = 10;  // frames 1-10 follow a slam

    engine::Ref<engine::SpriteRenderer> sr;
    engine::FrameList eyeSprites;  // 0 watching, 1-10 after a slam; may be empty
    std::int32_t eyeTimer = 0;     // frame of the slam's eye animation, 0 = none

    explicit SquashBlock(const TemplateArt& art);
    static void registerTemplates();

    void fixedUpdate() override;

protected:
    void reachedPoint() override;
};

}  // namespace quorvex
