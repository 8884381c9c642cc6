#pragma once
#include <string_view>

#include "engine/BoxCollider.hpp"
#include "engine/Component.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/World.hpp"

namespace quorvex {

struct TemplateArt;

// A one-way platform: solid only for a character above it that is not
// rising, so it is jumped up through and landed on from above.
class CloudPlatform : public engine::Component {
public:
    static constexpr std::string_view TEMPLATE = "cloud_platform";
    static constexpr float MAX_RISE = 0.05f;  // units per second still counted as not rising

    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    float se = 0;  // a third of the character's picture height, units
    engine::Ref<engine::BoxCollider> collider;

    explicit CloudPlatform(const TemplateArt& art);
    static void registerTemplate();

    void onCreate() override;
    void fixedUpdate() override;
};

}  // namespace quorvex
