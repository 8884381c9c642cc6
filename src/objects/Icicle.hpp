#pragma once
#include <cstdint>
#include <string_view>

#include "engine/BoxCollider.hpp"
#include "engine/Component.hpp"
#include "engine/GameObject.hpp"
#include "engine/Resources.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/World.hpp"
#include "player/TouchTargets.hpp"
#include "rooms/WorldUnits.hpp"

namespace quorvex {

class Character;
class Room;
class RoomData;
struct TemplateArt;

// An icicle hanging from the ceiling, from the active-layer object of its
// cell. When the character is below it with no wall between, it shakes for
// `warningTime` steps, then falls until its tip's cell is a wall and
// shatters there; a touch shatters it at once. Nothing of this advances
// while its room is not the current one.
class Icicle : public engine::Component, public TouchedHazard {
public:
    static constexpr std::string_view TEMPLATE = "icicle";
    static constexpr std::int32_t warningTime = 40;                 // steps
    static constexpr std::int32_t FALLING_FRAME = warningTime + 1;  // of animTileSprites
    static constexpr float FALL_SPEED = 0.055f;                     // units per step
    // Its art hangs this far below the cell's top (units).
    static constexpr float HANG = WorldUnits::pixels(4.9f);
    static constexpr float TIP_PIXELS = 27;         // art pixels below its origin
    static constexpr std::int32_t HARMLESS_AT = 5;  // breakTimer that switches the collider off
    static constexpr std::int32_t BREAK_END = 18;   // breakTimer of the last shattering frame
    static constexpr float TRIGGER_VOLUME = 0.6f, FALL_VOLUME = 0.15f, HIT_VOLUME = 0.8f;
    static constexpr float SHAKE_X_PIXELS = 0.2f, SHAKE_Y_PIXELS = 1;

    engine::FrameList animTileSprites;     // 42: the object it breaks from
    engine::FrameList animSprites;         // 12: falling
    engine::FrameList animWarningSprites;  // 41: 0 at rest, 1 to 40 shaking
    engine::FrameList animBreakSprites;    // 18: shattering, centred on its cell
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::BoxCollider> collider;
    engine::Ref<engine::GameObject> tileAbove;
    engine::Ref<engine::SpriteRenderer> tileAboveRenderer;
    std::int32_t breakTimer = 0;  // 0, or 1 to 18 while shattering
    engine::Ref<engine::GameObject> room;
    engine::Ref<Room> roomScript;
    RoomData* roomData = nullptr;  // the catalogue's layout; lives for the whole program
    std::int32_t fallTimer = 0;    // 0 at rest; 1 to 40 warning; 41 and above falling
    engine::Ref<Character> character;
    // Its cell (column, row) as the layout counts them; while falling, its tip's.
    std::int32_t xPos = 0, yPos = 0;
    float roomFlipped = 1;  // -1 in a mirrored room

    explicit Icicle(const TemplateArt& art);
    static void registerTemplate();

    void fixedUpdate() override;
    // Starts the warning if it is at rest.
    void fall();
    // Starts the shattering if it has not started.
    void destroyOnImpact();
    void setOff() override { destroyOnImpact(); }

private:
    void start();
    void shatter();
    void warnOrFall();
    void scanBelow();
    // Column of the layout that holds a point `localX` into the room.
    std::int32_t columnAt(float localX) const;
    // A plain wall of this version of the room; never one outside the grid.
    bool blocks(std::int32_t column, std::int32_t row) const;
    bool started_ = false;
};

}  // namespace quorvex
