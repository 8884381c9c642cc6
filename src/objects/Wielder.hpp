#pragma once
#include <cstdint>
#include <string_view>

#include "engine/Component.hpp"
#include "engine/GameObject.hpp"
#include "engine/Resources.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/Vec.hpp"
#include "engine/World.hpp"
#include "rooms/WorldUnits.hpp"

namespace quorvex {

class Room;
struct TemplateArt;

// A worker in the room's backdrop: walks a small square, a pixel a step,
// and wields its torch after the left leg and after the right one. It runs
// from its creation on, whether or not its room is the current one, and
// touches nothing.
class Wielder : public engine::Component {
public:
    static constexpr std::string_view TEMPLATE = "wielder";
    static constexpr float SPEED = WorldUnits::pixels(1);  // units per step
    static constexpr std::int32_t WIELD_END = 30;          // wieldTimer that ends a wield
    // moveTimer values: each leg of the square ends at one, and the wield
    // starts after the left and the right legs.
    static constexpr std::int32_t DOWN_END = 20, LEFT_END = 40, UP_END = 60, RIGHT_END = 80;
    static constexpr std::int32_t ROUND_END = 81;  // moveTimer that starts the square again
    // Its feet are on its cell's floor: the figure is a cell and a half tall.
    static constexpr float LIFT = WorldUnits::TILE_SIZE / 2;      // units
    static constexpr float MIRROR_SHIFT = WorldUnits::TILE_SIZE;  // units right in a mirrored room

    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::FrameList sprites;  // walking frame, then the wield
    std::int32_t moveTimer = 0;
    std::int32_t wieldTimer = 0;
    float speed = SPEED;
    engine::Vec3 startPos;  // world position
    engine::Ref<engine::GameObject> parent;
    engine::Ref<Room> roomScript;

    explicit Wielder(const TemplateArt& art);
    static void registerTemplate();

    void fixedUpdate() override;
    void update() override { startOnce(); }

private:
    void startOnce();
    void walk();
    bool started_ = false;
};

}  // namespace quorvex
