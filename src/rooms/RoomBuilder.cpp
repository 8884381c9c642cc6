#include "rooms/RoomBuilder.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "engine/BoxCollider.hpp"
#include "engine/Log.hpp"
#include "engine/Random.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/Text.hpp"
#include "engine/World.hpp"
#include "rooms/CentredOnCell.hpp"
#include "rooms/Labels.hpp"
#include "rooms/Room.hpp"
#include "rooms/RoomCatalogue.hpp"
#include "rooms/RoomData.hpp"
#include "rooms/TileSetup.hpp"
#include "rooms/TileVocabulary.hpp"
#include "rooms/WorldUnits.hpp"

namespace quorvex {

namespace {

using WorldUnits::TILE_SIZE;

constexpr std::string_view ROOM_TEMPLATE = "room";
constexpr std::string_view WALL_TEMPLATE = "tile_small";
constexpr std::string_view BACKDROP_TEMPLATE = "background_tile";
constexpr std::string_view CHARACTER = "blue_rodent";
constexpr std::string_view COIN = "coin";
constexpr std::string_view DOOR = "tile_door";
constexpr std::string_view WIELDER = "wielder";
constexpr std::size_t THEME1_PREFIX = 5;  // "back_" before the piece number

// These handle their own facing, so the builder neither turns, mirrors nor
// shifts them.
constexpr std::array<std::string_view, 5> KEEP_ORIENTATION = {"enemy1", "hopper", "coin",
                                                              "blue_rodent", "rotating_laser"};
// Turned about their own centre or carried by their path, so not shifted back into the cell.
constexpr std::array<std::string_view, 3> NOT_TRANSLATED = {"squash_laser1", "squash_laser2",
                                                            "wall_laser"};

struct NamedDepth {
    std::string_view name;
    float depth;
};
// Depth of a built object: the first matching rule wins, in this order: the
// names before the backdrop, the backdrop (layer or label), the names after
// it, then the layer's own depth. Lower is nearer the camera (at -10).
constexpr NamedDepth DEPTH_BEFORE_BACKDROP[] = {
    {"coin", -2}, {"mine", 1.5f}, {"blue_rodent", 1}, {"wielder", 2.5f}, {"robot_eyes", 3},
};
constexpr float BACKDROP_DEPTH = 4;
constexpr NamedDepth DEPTH_AFTER_BACKDROP[] = {
    {"cloud_platform", 2},   {"camera", 2},     {"neon_star", 3},
    {"flickering_light", 3}, {"spike_ball", 1},
};
constexpr float ACTIVE_DEPTH = -1;
constexpr float TILE_DEPTH = 0;

// The openings of the level files: a side entrance's door stands at column 0
// of its band's top row, above the band's two other rows; a layout with no
// such door is entered through the top, at columns 1-3.
constexpr std::array<std::int32_t, 2> SIDE_BAND_TOP_ROWS = {11, 21};
constexpr std::int32_t SIDE_BAND_ROWS = 3;
constexpr std::int32_t TOP_ENTRANCE_COLUMN = 2;

// Coin thinning: each coin shows with probability 1/n, n falling with the score.
constexpr std::int32_t COIN_SCORE_BASE = 16;
constexpr std::int32_t COIN_MIN_DRAWS = 2;

template <std::size_t N>
bool oneOf(std::string_view name, const std::array<std::string_view, N>& names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

const NamedDepth* findDepth(std::string_view name, const auto& table) {
    for (const NamedDepth& d : table) {
        if (d.name == name) return &d;
    }
    return nullptr;
}

// A mirrored room turns quarter turns the other way.
std::int32_t swapQuarter(std::int32_t r) { return r == 90 ? -90 : r == -90 ? 90 : r; }

}  // namespace

RoomBuilder::RoomBuilder()
    : tileSprites(engine::Resources::frameList("controller.tileSprites")),
      tileFlippedSprites(engine::Resources::frameList("controller.tileFlippedSprites")),
      backgroundSprites(engine::Resources::frameList("controller.backgroundSprites")),
      backgroundFlippedSprites(engine::Resources::frameList("controller.backgroundFlippedSprites")),
      background2Sprites(engine::Resources::frameList("controller.background2Sprites")),
      background2FlippedSprites(
          engine::Resources::frameList("controller.background2FlippedSprites")),
      background2StampsSprites(engine::Resources::frameList("controller.background2StampsSprites")),
      background2StampsFlippedSprites(
          engine::Resources::frameList("controller.background2StampsFlippedSprites")) {
    // The character's own speed rules decide how it runs; friction on walls
    // would only make it stick to the faces it pushes against.
    wallMaterial.friction = 0;
    wallMaterial.bounciness = 0;
}

engine::GameObject& RoomBuilder::launchRoomCreation(RoomData& data, float x, float y, bool flipped,
                                                    bool h, bool allLines) {
    const engine::Vec3 origin{x, y, 0};
    engine::GameObject* room = engine::Templates::instantiate(ROOM_TEMPLATE, origin);
    if (!room) {
        room = &engine::World::instance().create(std::string(ROOM_TEMPLATE));
        room->setLocalPosition(origin);
    }
    Room* script = room->get<Room>();
    if (!script) script = &room->add<Room>();
    script->roomData = &data;

    RoomCreation rc;
    rc.allAtOnce = allLines;
    rc.roomData = &data;
    rc.xOffset = x;
    rc.yOffset = y;
    rc.roomFlippedX = flipped;
    rc.hard = h;
    rc.room = room;
    rc.roomScript = script;
    roomCreations.push_back(std::move(rc));
    return *room;
}

void RoomBuilder::updateRoomCreations(std::int32_t score) {
    for (std::size_t i = roomCreations.size(); i-- > 0;) {
        RoomCreation& rc = roomCreations[i];
        bool finished = false;
        if (rc.allAtOnce) {
            for (std::int32_t line = 0; line < ROWS; ++line) createRoomLine(rc, line);
            if (!rc.characterBuilt) buildCharacterAtEntrance(rc);
            finished = true;
        } else if (rc.timer / 2.0 > ROWS - 1) {
            finished = true;
        } else {
            if (rc.timer % 2 == 0) createRoomLine(rc, rc.timer / 2);
            ++rc.timer;
        }
        if (finished) {
            finish(rc, score);
            roomCreations.erase(roomCreations.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void RoomBuilder::finish(RoomCreation& rc, std::int32_t score) {
    Room* script = rc.roomScript.get();
    const std::int32_t a = COIN_SCORE_BASE - score;
    const std::int32_t n = a > 3 ? a / 2 : COIN_MIN_DRAWS;
    const bool bonus = rc.roomData && RoomCatalogue::isBonusRoom(rc.roomData->roomName);
    const auto show = [script](engine::Ref<engine::GameObject>& coin) {
        if (!coin) return;
        coin->setActive(true);
        if (script) ++script->totalActiveCoins;
    };
    bool anyShown = false;
    for (auto& coin : rc.coins) {
        // Draw for every coin, bonus room or not, so a seed gives the same run.
        const bool drawn = engine::Random::range(0, n) == 0;
        if (drawn || bonus) {
            show(coin);
            anyShown = true;
        }
    }
    if (!anyShown && !rc.coins.empty()) {
        show(rc.coins[static_cast<std::size_t>(
            engine::Random::range(0, static_cast<int>(rc.coins.size())))]);
    }
}

// Only the start room's layout has a cell for the character. Any other room
// built at once is one rebuilt for a reload or a continue, or where the
// command line began the run: the character stands where a room change
// would have left it, as if the layout had its cell at the entrance: the
// lowest row of a side band at column 0, or the top row under the opening.
// It faces inward by itself, since a mirrored room is entered from the right.
void RoomBuilder::buildCharacterAtEntrance(RoomCreation& rc) {
    if (!rc.roomData) return;
    const RoomData& data = *rc.roomData;
    std::int32_t column = TOP_ENTRANCE_COLUMN, row = 0;
    for (std::int32_t bandTop : SIDE_BAND_TOP_ROWS) {
        const Tile* door = data.tGrid.at(0, bandTop);
        if (door && door->tileName == DOOR) {
            column = 0;
            row = bandTop + SIDE_BAND_ROWS - 1;
        }
    }
    Tile cell;
    cell.setup(getTilePrefab(CHARACTER), column, -row, 0, false, CHARACTER, Tile::OBJECT);
    buildCell(rc, cell, Layer::ACTIVE, data.aGrid);
}

void RoomBuilder::createRoomLine(RoomCreation& rc, std::int32_t line) {
    if (!rc.roomData || !rc.room || !rc.roomScript) return;
    RoomData& data = *rc.roomData;
    const std::pair<Layer, const TileGrid*> layers[] = {
        {Layer::BACKGROUND, &data.bGrid}, {Layer::TILE, &data.tGrid}, {Layer::ACTIVE, &data.aGrid}};
    for (std::int32_t c = 0; c < data.w; ++c) {
        for (const auto& [layer, grid] : layers) {
            if (Tile* t = grid->at(c, line)) buildCell(rc, *t, layer, *grid);
        }
    }
}

void RoomBuilder::buildCell(RoomCreation& rc, Tile& t, Layer layer, const TileGrid& grid) {
    const bool character = t.tileName == CHARACTER;
    if (character && !rc.allAtOnce) return;
    if (t.tileName == TileVocabulary::DOOR_COLLIDER) return;
    if (!rc.hard && t.hard) return;
    if (rc.hard && layer == Layer::TILE && t.isUnderHardTile) return;

    const bool m = t.flippedX != rc.roomFlippedX;
    // The character stays at the scene's top level; in a room built at once
    // (placed at the origin) its local position is its world position.
    engine::GameObject* obj = makeObject(rc, t, layer, character ? nullptr : rc.room.get());
    if (!obj) return;
    rc.characterBuilt = rc.characterBuilt || character;
    if (layer == Layer::TILE && t.variant == Tile::PLAIN_WALL && t.solid) {
        const float half = WALL_COLLIDER_SIZE / 2;
        auto& box =
            obj->add<engine::BoxCollider>(engine::Vec2{WALL_COLLIDER_SIZE, WALL_COLLIDER_SIZE},
                                          engine::Vec2{m ? -half : half, -half});
        box.setMaterial(wallMaterial);
    }

    t.go = obj;
    if (t.tileName == DOOR) rc.roomScript->doorTiles.emplace_back(obj);
    if (t.tileName == COIN) {
        rc.coins.emplace_back(obj);
        obj->setActive(false);
    }

    const std::int32_t column = rc.roomFlippedX ? COLUMNS - 1 - t.gridX : t.gridX;
    const engine::Vec3 cell{static_cast<float>(column) * TILE_SIZE,
                            static_cast<float>(t.gridY) * TILE_SIZE, 0};
    obj->setLocalPosition({cell.x, cell.y, depthOf(t, layer, *obj)});

    collectSetups(*obj);
    if (!t.pathPoints.empty()) {
        for (TileSetup* s : setups_) s->setupPath(*rc.roomData, t.pathPoints, rc.roomFlippedX);
    }
    for (TileSetup* s : setups_) s->connect(t.connection);

    std::int32_t r = t.rotation;
    orient(*obj, t, rc.roomFlippedX, m, r);

    if (setups_.empty()) return;
    const Tile* partner = grid.at(static_cast<std::int32_t>(t.connection.x),
                                  static_cast<std::int32_t>(t.connection.y));
    const std::int32_t partnerRotation = partner ? partner->rotation : 0;
    const std::int32_t laserRotation = rc.roomFlippedX ? swapQuarter(t.rotation) : t.rotation;
    for (TileSetup* s : setups_) s->setupCannon(r, m, cell, t.variant);
    for (TileSetup* s : setups_) s->setupWarpPipe(partnerRotation);
    for (TileSetup* s : setups_) s->setupSpikeBallGenerator(t.rotation);
    for (TileSetup* s : setups_) s->setupWallLaser(t.rotation, rc.roomFlippedX, t.variant);
    for (TileSetup* s : setups_) s->setupRotatingLaser(laserRotation, m, t.variant);
    for (TileSetup* s : setups_) s->setupCamera(m);
    for (TileSetup* s : setups_) s->setupVariant(t.variant);
}

engine::GameObject* RoomBuilder::makeObject(RoomCreation& rc, Tile& t, Layer layer,
                                            engine::GameObject* parent) {
    if (t.variant == Tile::DECORATION) {
        if (!t.tileType) return nullptr;
        engine::GameObject& obj = t.tileType->instantiate({}, parent);
        collectSetups(obj);
        for (TileSetup* s : setups_) s->setupAnimation(t.tileName);
        return &obj;
    }
    if (layer == Layer::BACKGROUND && t.tileName != WIELDER) {
        const int type = rc.roomData->theme == 2 ? THEME2_BACKDROP : THEME1_BACKDROP;
        return makeAutoTile(type, t.tileName, t.flippedX != rc.roomFlippedX, parent);
    }
    if (layer == Layer::TILE && t.variant == Tile::PLAIN_WALL) {
        return makeAutoTile(WALL_PIECE, t.tileName, t.flippedX != rc.roomFlippedX, parent);
    }
    return t.tileType ? &t.tileType->instantiate({}, parent) : nullptr;
}

engine::GameObject* RoomBuilder::createAutoTile(int type, std::string_view name, bool flipped) {
    return makeAutoTile(type, name, flipped, nullptr);
}

engine::GameObject* RoomBuilder::makeAutoTile(int type, std::string_view name, bool flipped,
                                              engine::GameObject* parent) {
    if (type != WALL_PIECE && type != THEME1_BACKDROP && type != THEME2_BACKDROP) return nullptr;
    engine::GameObject* obj = engine::Templates::instantiate(
        type == WALL_PIECE ? WALL_TEMPLATE : BACKDROP_TEMPLATE, {}, parent);
    if (!obj) return nullptr;
    auto* display = obj->get<engine::SpriteRenderer>();
    if (!display) display = &obj->add<engine::SpriteRenderer>();
    display->setSprite(pieceSprite(type, name, flipped));
    display->setStill(true);  // walls and backdrop never move within their room
    return obj;
}

const engine::Sprite* RoomBuilder::pieceSprite(int type, std::string_view name,
                                               bool flipped) const {
    if (type == THEME2_BACKDROP) {
        if (int i = getSpriteNumber(background2Sprites, name); i >= 0) {
            return engine::frameAt(flipped ? background2FlippedSprites : background2Sprites, i);
        }
        const int i = getSpriteNumber(background2StampsSprites, name);
        return engine::frameAt(flipped ? background2StampsFlippedSprites : background2StampsSprites,
                               i);
    }
    std::string_view number;
    const engine::FrameList* list = nullptr;
    if (type == WALL_PIECE) {
        number = name == WALL_TEMPLATE ? std::string_view("1") : name;
        list = flipped ? &tileFlippedSprites : &tileSprites;
    } else {
        number = name.size() > THEME1_PREFIX ? name.substr(THEME1_PREFIX) : std::string_view();
        list = flipped ? &backgroundFlippedSprites : &backgroundSprites;
    }
    // Numbers start at 1; those beyond the list use its last piece.
    const int last = static_cast<int>(list->size()) - 1;
    return engine::frameAt(*list, std::min(engine::parseNumber<int>(number).value_or(0) - 1, last));
}

float RoomBuilder::depthOf(const Tile& t, Layer layer, const engine::GameObject& obj) {
    if (const NamedDepth* d = findDepth(t.tileName, DEPTH_BEFORE_BACKDROP)) return d->depth;
    if (layer == Layer::BACKGROUND || obj.label() == Labels::BACKGROUND) return BACKDROP_DEPTH;
    if (const NamedDepth* d = findDepth(t.tileName, DEPTH_AFTER_BACKDROP)) return d->depth;
    return layer == Layer::ACTIVE ? ACTIVE_DEPTH : TILE_DEPTH;
}

void RoomBuilder::orient(engine::GameObject& obj, const Tile& t, bool roomFlipped, bool m,
                         std::int32_t& r) const {
    if (r == 0 && !m) return;
    if (oneOf(t.tileName, KEEP_ORIENTATION)) return;
    if (roomFlipped) r = swapQuarter(r);
    obj.setLocalRotation(obj.localRotation() + static_cast<float>(r));
    if (m && t.variant != Tile::PLAIN_WALL) {
        engine::Vec3 scale = obj.localScale();
        scale.x = -scale.x;
        obj.setLocalScale(scale);
    }
    // An object centred on its cell turns about its centre and stays in the cell.
    if (t.pathPoints.empty() && !oneOf(t.tileName, NOT_TRANSLATED) && !obj.get<CentredOnCell>())
        translate(obj, r, m);
}

void RoomBuilder::translate(engine::GameObject& obj, std::int32_t rotation, bool flipped) {
    const engine::Vec2 offset = tileOffsetForRotationAndFlip(rotation, flipped);
    engine::Vec3 p = obj.localPosition();
    p.x += offset.x * TILE_SIZE;
    p.y += offset.y * TILE_SIZE;
    obj.setLocalPosition(p);
}

engine::Vec2 RoomBuilder::tileOffsetForRotationAndFlip(std::int32_t rotation, bool flipped) {
    switch (rotation) {
        case 0:
            return flipped ? engine::Vec2{1, 0} : engine::Vec2{0, 0};
        case 90:
            return flipped ? engine::Vec2{0, 0} : engine::Vec2{0, -1};
        case 180:
            return flipped ? engine::Vec2{0, -1} : engine::Vec2{1, -1};
        case -90:
            return flipped ? engine::Vec2{1, -1} : engine::Vec2{1, 0};
        default:
            return {0, 0};
    }
}

const engine::ObjectTemplate* RoomBuilder::getTilePrefab(std::string_view name) {
    return name == "-" ? nullptr : engine::Templates::find(name);
}

int RoomBuilder::getSpriteNumber(const engine::FrameList& list, std::string_view name) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] && list[i]->name == name) return static_cast<int>(i);
    }
    return -1;
}

void RoomBuilder::collectSetups(const engine::GameObject& obj) {
    setups_.clear();
    for (const auto& c : obj.components()) {
        if (auto* s = dynamic_cast<TileSetup*>(c.get())) setups_.push_back(s);
    }
}

}  // namespace quorvex
