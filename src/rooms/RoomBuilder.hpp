#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/GameObject.hpp"
#include "engine/PhysicsMaterial.hpp"
#include "engine/Resources.hpp"
#include "engine/Templates.hpp"
#include "engine/Vec.hpp"
#include "rooms/RoomCreation.hpp"
#include "rooms/WorldUnits.hpp"

namespace quorvex {

class RoomData;
class TileSetup;
struct Tile;
class TileGrid;

// Turns layouts into room instances: a root object with a Room component and
// one child object per stored cell, placed, turned, mirrored and set up.
// A build either happens in one pass or row by row, one row every second
// pass, so a room costs at most 3 x 14 cells per rendered frame while playing.
class RoomBuilder {
public:
    // Row k of a row-by-row build appears in pass 2k; the last row's pass is
    // followed by the finishing pass, the 64th after the launch.
    static constexpr std::int32_t ROWS = WorldUnits::ROOM_HEIGHT_IN_TILES;
    static constexpr std::int32_t COLUMNS = WorldUnits::ROOM_WIDTH_IN_TILES;
    // Wall and backdrop piece kinds of createAutoTile.
    static constexpr int WALL_PIECE = 1;
    static constexpr int THEME1_BACKDROP = 2;
    static constexpr int THEME2_BACKDROP = 3;
    static constexpr float WALL_COLLIDER_SIZE = WorldUnits::TILE_SIZE;  // one cell

    RoomBuilder();  // looks the piece sprite lists up by name; makes wallMaterial

    // The room's root object, placed at (x, y) and registered for building;
    // nothing of it is built before the next pass.
    engine::GameObject& launchRoomCreation(RoomData& data, float x, float y, bool flipped, bool h,
                                           bool allLines);
    // One building pass over the pending builds, from the last launched to the
    // first; `score` thins out the coins of the builds it finishes. A build
    // done at once begins a scene and always gets the character: at the
    // layout's character cell, or just inside its entrance.
    void updateRoomCreations(std::int32_t score);
    // Builds row `line` (0 = top) of the layout for that build.
    void createRoomLine(RoomCreation& rc, std::int32_t line);
    // One wall piece (type 1) or backdrop piece (2 = theme 1, 3 = theme 2), a
    // new root object; null for any other type.
    engine::GameObject* createAutoTile(int type, std::string_view name, bool flipped);

    // Moves an object back into its cell after it was turned or mirrored about its pivot.
    static void translate(engine::GameObject& obj, std::int32_t rotation, bool flipped);
    // That move in tiles.
    static engine::Vec2 tileOffsetForRotationAndFlip(std::int32_t rotation, bool flipped);
    // The template of that name; none for "-".
    static const engine::ObjectTemplate* getTilePrefab(std::string_view name);
    // Index of the first sprite named `name`, or -1.
    static int getSpriteNumber(const engine::FrameList& list, std::string_view name);

    std::vector<RoomCreation> roomCreations;  // pending builds, in launch order

    // Partners correspond entry by entry: a mirrored piece uses the same index.
    engine::FrameList tileSprites, tileFlippedSprites;                // entry i is piece i + 1
    engine::FrameList backgroundSprites, backgroundFlippedSprites;    // "back_N" is entry N - 1
    engine::FrameList background2Sprites, background2FlippedSprites;  // by sprite name
    engine::FrameList background2StampsSprites, background2StampsFlippedSprites;  // by sprite name
    engine::PhysicsMaterial wallMaterial;  // shared by every wall collider

private:
    enum class Layer { BACKGROUND, TILE, ACTIVE };

    void finish(RoomCreation& rc, std::int32_t score);
    void buildCharacterAtEntrance(RoomCreation& rc);
    void buildCell(RoomCreation& rc, Tile& t, Layer layer, const TileGrid& grid);
    engine::GameObject* makeObject(RoomCreation& rc, Tile& t, Layer layer,
                                   engine::GameObject* parent);
    engine::GameObject* makeAutoTile(int type, std::string_view name, bool flipped,
                                     engine::GameObject* parent);
    const engine::Sprite* pieceSprite(int type, std::string_view name, bool flipped) const;
    static float depthOf(const Tile& t, Layer layer, const engine::GameObject& obj);
    void orient(engine::GameObject& obj, const Tile& t, bool roomFlipped, bool m,
                std::int32_t& r) const;
    void collectSetups(const engine::GameObject& obj);

    std::vector<TileSetup*> setups_;  // of the object being built; kept to avoid reallocating
};

}  // namespace quorvex
