#pragma once
#include <cstdint>
#include <string_view>

#include "engine/Component.hpp"
#include "engine/GameObject.hpp"
#include "engine/Physics.hpp"
#include "engine/Resources.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/World.hpp"
#include "rooms/Layers.hpp"
#include "rooms/TemplateDef.hpp"
#include "rooms/WorldUnits.hpp"

namespace quorvex {

// The beam of a laser emitter, a child object of the emitter. Every step of
// its room it casts a ray along its own x axis (or toward `directionPoint`),
// stretches itself to the first wall or character the ray meets, puts its
// spark there and kills the character it meets. The spark is a child of
// `baseTile`, which the emitter's template sets up so that the spark's place
// below lands on the hit point.
class Laser : public engine::Component {
public:
    // The beam part of an emitter's template: its sprite is a quarter unit
    // long at scale 1, measured from its origin along +x.
    static constexpr PartDef BEAM = {
        .name = "laser", .frameList = "laser_beam.sprites", .layer = Layers::HAZARDS};
    static constexpr std::string_view SPARK_TEMPLATE = "spark";
    static constexpr float RANGE = 20 * WorldUnits::TILE_SIZE;  // units
    static constexpr float SCALE_PER_UNIT = 4;                  // beam scale per unit of length
    static constexpr float UNBROKEN_SCALE = 15;  // drawn length when nothing is in range
    // A fixed beam's spark, from its base along the beam.
    static constexpr float SPARK_AHEAD = 0.22f;                    // units beyond the hit distance
    static constexpr float SPARK_DROP = WorldUnits::pixels(0.5f);  // units below the beam
    static constexpr std::int32_t ROOM_SOUND_STEP = 10;            // of a room change
    static constexpr float SOUND_VOLUME = 0.5f;
    // Walls, closed doors, platforms and crushers stop a beam, and the character.
    static constexpr std::uint32_t COLLISION_MASK =
        engine::Physics::layerBit(Layers::WALLS) | engine::Physics::layerBit(Layers::CHARACTER);

    engine::Ref<engine::GameObject> spark;
    engine::Ref<engine::GameObject> baseTile;
    engine::FrameList sprites;                       // 2 beam frames, each shown for two steps
    engine::FrameList sparkSprites;                  // 12 frames
    engine::Ref<engine::GameObject> directionPoint;  // empty: along the beam's x axis
    engine::Ref<engine::SpriteRenderer> sr, sparkSr;
    std::uint32_t collisionMask = COLLISION_MASK;
    float rotation = 0;  // degrees, as told by the emitter
    bool rotating = false;
    engine::Ref<engine::GameObject> parent;  // the beam's room

    // `baseTile` carries the spark; a rotating beam's base is its unturned
    // emitter, a fixed beam's base is turned with the beam.
    Laser(engine::GameObject& baseTile, bool rotating);
    static void registerTemplate();

    void setRotation(float r) { rotation = r; }

    void onCreate() override;
    void fixedUpdate() override;

private:
    engine::Vec2 direction() const;
    void placeSpark(float d, engine::Vec2 normal);
};

}  // namespace quorvex
