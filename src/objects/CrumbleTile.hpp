#pragma once
#include <cstdint>
#include <string_view>

#include "engine/Component.hpp"
#include "engine/Resources.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/World.hpp"

namespace quorvex {

struct TemplateArt;

// A block that crumbles away, collider and all, 28 steps after the
// character first touches it.
class CrumbleTile : public engine::Component {
public:
    static constexpr std::string_view TEMPLATE = "tile_crumble";
    static constexpr std::int32_t FRAME_STEPS = 3;  // the picture changes every third step
    static constexpr std::int32_t SOUND_AT = 14;
    static constexpr std::int32_t GONE_AT = 29;

    engine::FrameList animSprites;  // 28 frames, every third one shown
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    std::int32_t crumbleTimer = 0;

    explicit CrumbleTile(const TemplateArt& art);
    static void registerTemplate();

    void onCreate() override;
    void fixedUpdate() override;
    void onCollisionEnter(const engine::Contact& contact) override;
    void crumble();
};

}  // namespace quorvex
