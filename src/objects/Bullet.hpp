#pragma once
#include <cstdint>
#include <string_view>

#include "engine/GameObject.hpp"
#include "engine/Resources.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/World.hpp"
#include "game/PooledBullet.hpp"
#include "rooms/WorldUnits.hpp"

namespace quorvex {

class RoomData;
class Room;
struct TemplateArt;

// A cannon's bullet, lent by the controller's pool. It flies straight along
// its own negative x axis while its room is current, kills the character
// within HIT_RADIUS, and bursts where the cell ahead of it holds a wall or a
// door, or lies outside the room; once the burst has played it goes back to
// the pool.
class Bullet : public PooledBullet {
public:
    static constexpr std::string_view TEMPLATE = "bullet_anim";
    static constexpr float SPEED = 0.03f;       // units per step
    static constexpr float DOWN_SPEED = 0.04f;  // units per step, fired at rotation 90
    static constexpr float HIT_RADIUS = WorldUnits::pixels(15);  // units
    static constexpr float PROBE_AHEAD = 0.08f;                  // units
    static constexpr std::int32_t FLIGHT_FRAMES = 16;
    static constexpr std::int32_t BURST_END = 18;  // impactTimer value that returns it
    static constexpr float BURST_VOLUME = 0.2f;

    engine::FrameList animSprites;  // 0-15 flight, 16-32 burst
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    std::int32_t timer = 0;  // frames in flight, for the flight animation
    std::int32_t impactTimer = 0;
    float speed = SPEED;
    engine::Ref<engine::GameObject> room;
    const RoomData* roomData = nullptr;
    engine::Ref<Room> roomScript;

    explicit Bullet(const TemplateArt& art);
    static void registerTemplate();

    void reset() override;
    void impact();

    void onCreate() override;
    void fixedUpdate() override;
    // The hit test and the probe ahead run every frame, also while the room
    // is not current.
    void update() override;

private:
    bool blocksAt(engine::Vec2 p) const;
};

}  // namespace quorvex
