#include "objects/Templates.hpp"

#include "objects/Bullet.hpp"
#include "objects/CannonTile.hpp"
#include "objects/CloudPlatform.hpp"
#include "objects/Coin.hpp"
#include "objects/CrumbleTile.hpp"
#include "objects/Door.hpp"
#include "objects/EnemyOnPath.hpp"
#include "objects/HopperEnemy.hpp"
#include "objects/Laser.hpp"
#include "objects/MovingTile.hpp"
#include "objects/RotatingLaser.hpp"
#include "objects/SpikeBall.hpp"
#include "objects/SpikeBallGenerator.hpp"
#include "objects/SpringTile.hpp"
#include "objects/SquashBlock.hpp"
#include "objects/SquashBlockLaser.hpp"
#include "objects/WallLaser.hpp"
#include "objects/WarpPipe.hpp"
#include "objects/Wielder.hpp"
#include "rooms/Labels.hpp"
#include "rooms/TemplateDef.hpp"
#include "rooms/WorldUnits.hpp"

namespace quorvex {

namespace {

using Body = TemplateDef::Body;

// Cell-pivoted art starts at the cell's top-left corner (x right, y up in
// units); centre-pivoted objects (`centred`) move onto their cell's centre,
// and their colliders are centred on their pivot.
constexpr float CELL = WorldUnits::TILE_SIZE;
constexpr float HALF = CELL / 2;
constexpr engine::Vec2 CELL_CENTRE{HALF, -HALF};
// Tunnel pieces are one cell with the art's walls of 3 pixels: too narrow
// inside for a ball or the character, so a swallowed ball stops in its mouth.
constexpr float WALL_THICKNESS = WorldUnits::pixels(3);
// Whole-cell solid, as the walls around it.
constexpr ShapeDef SOLID_CELL = box({CELL, CELL}, CELL_CENTRE);
// Floor hazards: the lower half of the cell, a little narrower than it.
constexpr ShapeDef FLOOR_TRIGGER = box({0.1875f, HALF}, {HALF, -0.1875f}, true);
constexpr ShapeDef TUNNEL_LEFT_WALL = box({WALL_THICKNESS, CELL}, {WALL_THICKNESS / 2, -HALF});
constexpr ShapeDef TUNNEL_RIGHT_WALL =
    box({WALL_THICKNESS, CELL}, {CELL - WALL_THICKNESS / 2, -HALF});
constexpr ShapeDef TUNNEL_FLOOR = box({CELL, WALL_THICKNESS}, {HALF, -CELL + WALL_THICKNESS / 2});

// A wall piece whose sprite goes by its template's name.
constexpr TemplateDef wall(std::string_view name, std::array<ShapeDef, 2> shapes,
                           const PartDef* part = nullptr) {
    return {.name = name, .sprite = name, .shapes = shapes, .layer = Layers::WALLS, .part = part};
}

// A hazard lying in the lower half of its cell.
constexpr TemplateDef onFloor(TemplateDef def) {
    def.shapes = {FLOOR_TRIGGER};
    def.layer = Layers::HAZARDS;
    return def;
}

constexpr TemplateDef OBJECTS[] = {
    // Tiles the character stands on (moving platforms, springs, doors,
    // crumbling tiles and clouds register with their components, below).
    wall("extra_tile1", {SOLID_CELL}),
    wall("extra_tile2", {SOLID_CELL}),
    wall("spikeball_tunnel1", {TUNNEL_LEFT_WALL, TUNNEL_RIGHT_WALL}),
    wall("spikeball_tunnel2", {TUNNEL_LEFT_WALL, TUNNEL_FLOOR}),
    wall("spikeball_tunnel3", {TUNNEL_LEFT_WALL, TUNNEL_RIGHT_WALL}),

    // Hazards.
    onFloor({.name = "spikes_0", .sprite = "spikes_0", .label = Labels::DEADLY}),
    onFloor({.name = "trap_spikes", .frameList = "trap_spikes.animSprites", .label = Labels::TRAP}),
    onFloor({.name = "mine", .frameList = "mine.animSprites", .label = Labels::DEADLY}),
    {.name = "icicle",
     .frameList = "icicle.animWarningSprites",
     .shapes = {box({HALF, 0.375f}, {HALF, -0.21875f}, true)},
     .label = Labels::DEADLY,
     .layer = Layers::HAZARDS,
     .body = Body::KINEMATIC},

    // Scenery without contacts.
    {.name = "icicle_wall", .sprite = "icicle_wall"},
    {.name = "camera", .frameList = "camera.animSprites"},
    {.name = "neon_star", .frameList = "neon_star.animSprites"},
    {.name = "SimpleAnim", .frameList = "SimpleAnim.lightSprites"},
};

}  // namespace

void registerObjectTemplates() {
    registerTemplates(OBJECTS);
    Coin::registerTemplate();
    SpringTile::registerTemplate();
    Door::registerTemplate();
    CrumbleTile::registerTemplate();
    CloudPlatform::registerTemplate();
    MovingTile::registerTemplates();
    SquashBlock::registerTemplates();
    SquashBlockLaser::registerTemplates();
    WallLaser::registerTemplate();
    SpikeBall::registerTemplate();
    SpikeBallGenerator::registerTemplate();
    WarpPipe::registerTemplates();
    Laser::registerTemplate();
    RotatingLaser::registerTemplate();
    CannonTile::registerTemplate();
    Bullet::registerTemplate();
    EnemyOnPath::registerTemplate();
    HopperEnemy::registerTemplate();
    Wielder::registerTemplate();
}

}  // namespace quorvex
