#include "objects/Templates.hpp"

#include "objects/CCTV.hpp"
#include "objects/CloudPlatform.hpp"
#include "objects/Coin.hpp"
#include "objects/CrumbleTile.hpp"
#include "objects/Door.hpp"
#include "objects/EnemyOnPath.hpp"
#include "objects/FloorHazard.hpp"
#include "objects/HopperEnemy.hpp"
#include "objects/Icicle.hpp"
#include "objects/Mine.hpp"
#include "objects/MovingTile.hpp"
#include "objects/NeonStar.hpp"
#include "objects/SimpleAnim.hpp"
#include "objects/SpikeTrap.hpp"
#include "objects/SpringTile.hpp"
#include "objects/SquashBlock.hpp"
#include "objects/SquashBlockLaser.hpp"
#include "objects/WallLaser.hpp"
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
constexpr engine::Vec2 ORIGIN{0, 0};
constexpr float WALL_THICKNESS = WorldUnits::pixels(4);  // the sides of a ball tunnel
constexpr float TUNNEL = 2 * CELL;                       // tunnel pieces are two cells square
// The spike tips are 7 art pixels from the ball's centre; with the walls'
// skin of 0.01 on either side the ball still rolls down a one-cell shaft.
constexpr float BALL_RADIUS = WorldUnits::pixels(7);

// Whole-cell solid, as the walls around it.
constexpr ShapeDef SOLID_CELL = box({CELL, CELL}, CELL_CENTRE);
constexpr ShapeDef TUNNEL_LEFT_WALL =
    box({WALL_THICKNESS, TUNNEL}, {WALL_THICKNESS / 2, -TUNNEL / 2});
constexpr ShapeDef TUNNEL_RIGHT_WALL =
    box({WALL_THICKNESS, TUNNEL}, {TUNNEL - WALL_THICKNESS / 2, -TUNNEL / 2});
constexpr ShapeDef TUNNEL_FLOOR =
    box({TUNNEL, WALL_THICKNESS}, {TUNNEL / 2, -TUNNEL + WALL_THICKNESS / 2});

// Touching a pipe's mouth face (the right edge at rotation 0) warps.
constexpr PartDef TELEPORTER = {"teleporter",
                                {},
                                box({WALL_THICKNESS, 0.1875f}, {CELL, -HALF}, true),
                                Labels::TELEPORTER,
                                Layers::HAZARDS};
// Across a mouth's opening (the bottom at rotation 0): balls falling into an
// upturned mouth are swallowed.
constexpr PartDef MOUTH_TRIGGER = {
    "close_tunnel",
    {},
    box({TUNNEL - 2 * WALL_THICKNESS, HALF}, {CELL, -TUNNEL + HALF / 2}, true),
    Labels::CLOSE_TUNNEL,
    Layers::HAZARDS};

// A wall piece whose sprite goes by its template's name.
constexpr TemplateDef wall(std::string_view name, std::array<ShapeDef, 2> shapes,
                           const PartDef* part = nullptr) {
    return {.name = name, .sprite = name, .shapes = shapes, .layer = Layers::WALLS, .part = part};
}

constexpr TemplateDef OBJECTS[] = {
    // Tiles the character stands on (moving platforms, springs, doors,
    // crumbling tiles and clouds register with their components, below).
    {.name = "tile_cannon_0",
     .frameList = "tile_cannon_0.animSprites",
     .shapes = {SOLID_CELL},
     .layer = Layers::WALLS},
    wall("extra_tile1", {SOLID_CELL}),
    wall("extra_tile2", {SOLID_CELL}),
    wall("warp_pipe1", {SOLID_CELL}, &TELEPORTER),
    wall("warp_pipe2", {SOLID_CELL}, &TELEPORTER),
    wall("warp_pipe3", {SOLID_CELL}, &TELEPORTER),
    wall("warp_pipe4", {SOLID_CELL}, &TELEPORTER),
    wall("spikeball_tunnel_mouth", {TUNNEL_LEFT_WALL, TUNNEL_RIGHT_WALL}, &MOUTH_TRIGGER),
    wall("spikeball_tunnel1", {TUNNEL_LEFT_WALL, TUNNEL_RIGHT_WALL}),
    wall("spikeball_tunnel2", {TUNNEL_LEFT_WALL, TUNNEL_FLOOR}),
    wall("spikeball_tunnel3", {TUNNEL_LEFT_WALL, TUNNEL_RIGHT_WALL}),

    // Hazards.
    onFloor({.name = "spikes_0", .sprite = "spikes_0", .label = Labels::DEADLY}),
    {.name = "spike_ball",
     .frameList = "spike_ball.sprites",
     .shapes = {circle(BALL_RADIUS, ORIGIN)},
     .label = Labels::DEADLY,
     .layer = Layers::HAZARDS,
     .body = Body::DYNAMIC,
     .centred = true},
    {.name = "rotating_laser", .frameList = "rotating_laser.sprites", .centred = true},

    // Scenery without contacts.
    {.name = "icicle_wall", .sprite = "icicle_wall"},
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
    EnemyOnPath::registerTemplate();
    HopperEnemy::registerTemplate();
    Wielder::registerTemplate();
    Icicle::registerTemplate();
    SpikeTrap::registerTemplate();
    Mine::registerTemplate();
    CCTV::registerTemplate();
    NeonStar::registerTemplate();
    SimpleAnim::registerTemplate();
}

}  // namespace quorvex
