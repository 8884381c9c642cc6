#pragma once
#include <cstdint>
#include <string_view>

#include "engine/Component.hpp"
#include "engine/GameObject.hpp"
#include "engine/Resources.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/World.hpp"
#include "rooms/TileSetup.hpp"

namespace quorvex {

struct TemplateArt;

// A cannon set into a wall: while its room is current it fires one bullet
// from the controller's pool every FIRE_TIMER steps, from its muzzle, the way
// it was built facing. The two variants fire half a cycle apart.
class CannonTile : public engine::Component, public TileSetup {
public:
    static constexpr std::string_view TEMPLATE = "tile_cannon_0";
    static constexpr std::int32_t FIRE_TIMER = 150;  // steps of the firing cycle
    static constexpr std::int32_t FIRE_FRAME = 16;   // timer value that fires
    static constexpr std::int32_t REST_FRAME = 49;   // shown for the rest of the cycle
    static constexpr std::int32_t START_TIMER = 50;
    static constexpr std::int32_t LATE_VARIANT = 2;  // cells named "tile_cannon_2"
    static constexpr std::int32_t LATE_START_TIMER = 125;
    static constexpr float SHOT_VOLUME = 0.7f;

    engine::FrameList animSprites;  // 50 frames of the firing animation
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    std::int32_t rotation = 0;  // degrees as built: 0, 90, 180 or -90
    bool flippedX = false;
    std::int32_t timer = START_TIMER;
    std::int32_t variant = 1;
    engine::Ref<engine::GameObject> bulletSpot;  // the muzzle

    explicit CannonTile(const TemplateArt& art);
    static void registerTemplate();

    void setup(std::int32_t r, bool f, engine::Vec3 pos, std::int32_t v);
    void setupCannon(std::int32_t r, bool mirrored, engine::Vec3 position,
                     std::int32_t v) override {
        setup(r, mirrored, position, v);
    }
    void fire();

    void onCreate() override;
    void fixedUpdate() override;
};

}  // namespace quorvex
