/*
 * Builds small layouts written in the test bodies, then every catalogue layout, and checks what
 * lands in each cell: object, position, depth, turn, sprite, collider and set-up calls. A build is
 * launched into the builder's list and advances only when the update method is called; launched at
 * once it ends in one call, otherwise it takes 64. The finished objects are read back through the
 * layout's own grids, whose cells hold a handle to what was built there. The world and the random
 * generator are shared state, so tests that build repeatedly clear the one and reseed the other.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "engine/App.hpp"
#include "engine/BoxCollider.hpp"
#include "engine/Log.hpp"
#include "engine/Random.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/World.hpp"
#include "objects/Templates.hpp"
#include "player/Templates.hpp"
#include "rooms/Layers.hpp"
#include "rooms/LevelFixture.hpp"
#include "rooms/Room.hpp"
#include "rooms/RoomBuilder.hpp"
#include "rooms/RoomCatalogue.hpp"
#include "rooms/Templates.hpp"
#include "rooms/TileSetup.hpp"
#include "rooms/TileVocabulary.hpp"

namespace quorvex::test {
namespace {

using engine::GameObject;
using engine::Vec3;

// "%g" drops trailing zeros, so 2.25f prints as 2.25 and -5.0f as -5. The expected call strings
// rely on this short form.
std::string num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

// Writes down every set-up the builder hands its object, with the object's
// rotation at that moment (so the calls can be placed before or after the
// builder turns it).
class SetupRecorder : public engine::Component, public TileSetup {
public:
    // Calls are kept in arrival order and tests index into them, so a set-up added to the
    // builder's sequence shifts the later positions: with no animation or path, index 0 is
    // connect, 2 is warp and 5 is rotating_laser.
    std::vector<std::string> calls;

    void setupAnimation(std::string_view name) override { add("animation " + std::string(name)); }
    // Points are written exactly as received, which shows that a mirrored room passes unmirrored
    // layout columns together with the flipped flag.
    void setupPath(RoomData& data, const std::vector<engine::Vec2>& points,
                   bool roomFlipped) override {
        std::string text = "path " + data.roomName + " flipped=" + std::to_string(roomFlipped);
        for (auto p : points) text += " (" + num(p.x) + "," + num(p.y) + ")";
        add(text + turned());
    }
    void connect(engine::Vec2 c) override {
        add("connect (" + num(c.x) + "," + num(c.y) + ")" + turned());
    }
    void setupCannon(std::int32_t r, bool m, engine::Vec3 p, std::int32_t v) override {
        add("cannon " + std::to_string(r) + " m=" + std::to_string(m) + " (" + num(p.x) + "," +
            num(p.y) + "," + num(p.z) + ") v=" + std::to_string(v) + turned());
    }
    void setupWarpPipe(std::int32_t r) override { add("warp " + std::to_string(r)); }
    void setupSpikeBallGenerator(std::int32_t r) override { add("generator " + std::to_string(r)); }
    void setupWallLaser(std::int32_t r, bool flipped, std::int32_t v) override {
        add("wall_laser " + std::to_string(r) + " flipped=" + std::to_string(flipped) +
            " v=" + std::to_string(v));
    }
    void setupRotatingLaser(std::int32_t r, bool m, std::int32_t v) override {
        add("rotating_laser " + std::to_string(r) + " m=" + std::to_string(m) +
            " v=" + std::to_string(v));
    }
    void setupCamera(bool m) override { add("camera m=" + std::to_string(m)); }
    void setupVariant(std::int32_t v) override { add("variant " + std::to_string(v)); }

private:
    void add(std::string call) { calls.push_back(std::move(call)); }
    // Reads the rotation when the call arrives, not when the test looks. A set-up made before the
    // builder turns the object therefore records rot=0 even if the object ends at -90.
    std::string turned() const { return " rot=" + num(gameObject().localRotation()); }
};

// Stand-ins for the room objects: a sprite display and the recorder.
struct TestTemplate {
    const char* name;
    const char* label = "";
};
// A name given alone leaves the label empty. The wielder, coin and laser entries are all built
// alike, so any difference the tests see between them comes from the builder and not from the
// template.
const TestTemplate TEST_TEMPLATES[] = {
    {"coin", "coin"},   {"cloud_platform"}, {"tile_cannon_0"},
    {"rotating_laser"}, {"wall_laser"},     {"warp_pipe1"},
    {"enemy1"},         {"blue_rodent"},    {"tile_door"},
    {"SimpleAnim"},     {"spike_ball"},     {"camera"},
    {"mine"},           {"wielder"},        {"extra_tile1", "background"},
    {"neon_star"},
};

// Builds small layouts with the real room templates, the stand-ins above
// and numbered fake sprites in the builder's lists.
class RoomBuilderTest : public LevelFiles {
protected:
    void SetUp() override {
        LevelFiles::SetUp();
        registerRoomTemplates();
        for (const TestTemplate& t : TEST_TEMPLATES) {
            // The lambda outlives this loop, so it owns a std::string copy of the label and does
            // not hold the loop reference.
            engine::Templates::add(t.name, [label = std::string(t.label)](GameObject& o) {
                o.setLabel(label);
                o.add<engine::SpriteRenderer>();
                o.add<SetupRecorder>();
            });
        }
        // The builder's lists hold pointers into this vector, so it must never reallocate. Set-up
        // adds 126 sprites (31+31+12+12+12+12+8+8) and the auto-tile test 20 more, which stays
        // below 200; raise the reserve before adding larger lists.
        sprites_.reserve(200);
        builder_ = std::make_unique<RoomBuilder>();
        builder_->tileSprites = fakeList("tile", 31);
        builder_->tileFlippedSprites = fakeList("tileFlipped", 31);
        builder_->backgroundSprites = fakeList("back", 12);
        builder_->backgroundFlippedSprites = fakeList("backFlipped", 12);
        // Each plain list and its flipped partner carry the same names but separate sprite
        // objects, so only a pointer comparison can tell which of the two was used.
        builder_->background2Sprites = namedList("b2_", 12);
        builder_->background2FlippedSprites = namedList("b2_", 12);
        builder_->background2StampsSprites = namedList("b2_stamp_", 8);
        builder_->background2StampsFlippedSprites = namedList("b2_stamp_", 8);
    }

    engine::FrameList fakeList(const std::string& prefix, int n) {
        engine::FrameList list;
        for (int i = 0; i < n; ++i) list.push_back(fake(prefix + "[" + std::to_string(i) + "]"));
        return list;
    }
    // Names count from 1 while positions count from 0, so "b2_3" sits at index 2. The other list
    // helper numbers both from 0.
    engine::FrameList namedList(const std::string& prefix, int n) {
        engine::FrameList list;
        for (int i = 1; i <= n; ++i) list.push_back(fake(prefix + std::to_string(i)));
        return list;
    }
    // The returned address stays valid only while the vector keeps its reserved storage.
    const engine::Sprite* fake(std::string name) {
        sprites_.push_back(engine::Sprite{0, {}, std::move(name)});
        return &sprites_.back();
    }

    // Launches at the origin with the at-once flag set, so the single update that follows
    // completes the build before the room is returned. The score goes to the update and not to the
    // launch, because coins are thinned out there.
    GameObject& buildAtOnce(RoomData& data, bool flipped, bool hard = false,
                            std::int32_t score = 0) {
        GameObject& room = builder_->launchRoomCreation(data, 0, 0, flipped, hard, true);
        builder_->updateRoomCreations(score);
        return room;
    }
    // Throws instead of using an ASSERT macro, which can only be used in functions returning void.
    // The exception fails the test before an empty cell is dereferenced.
    static const SetupRecorder& recorder(const TileGrid& grid, int c, int row) {
        const Tile* t = grid.at(c, row);
        if (!t || !t->go) throw std::runtime_error("cell not built");
        return *t->go->get<SetupRecorder>();
    }

    std::vector<engine::Sprite> sprites_;
    std::unique_ptr<RoomBuilder> builder_;
};

// Odd passes add no row: rows 0, 1 and 31 appear in passes 0, 2 and 62, and one closing pass, 63,
// removes the build from the list and reveals the coins.
TEST_F(RoomBuilderTest, RowByRowBuildShowsRowKInPass2KAndFinishesInPass63) {
    RoomData data = readLevel(element("t", layerText({{3, 0, "tile_small"}, {13, 31, "1"}})) +
                              element("a", layerText({{5, 1, "coin"}, {4, 31, "coin"}})));
    GameObject& room = builder_->launchRoomCreation(data, 3.5f, -8, false, false, false);
    EXPECT_EQ(room.localPosition(), (Vec3{3.5f, -8, 0}));
    ASSERT_NE(room.get<Room>(), nullptr);
    EXPECT_EQ(room.get<Room>()->roomData, &data);
    // Launching creates only the room object. No cell is filled until the first update, so both
    // the children and the cell's handle are still empty here.
    EXPECT_TRUE(room.children().empty());
    EXPECT_FALSE(data.tGrid.at(3, 0)->go);

    // Stores only the first pass in which the object exists; -1 means not seen yet, so later
    // passes leave the value alone.
    const auto builtIn = [](const Tile* t, int pass, int& at) {
        if (t->go && at < 0) at = pass;
    };
    int row0 = -1, row1 = -1, row31 = -1, finished = -1, coinShownAt = -1;
    // Runs past the 64 passes a build needs, so the last six updates also exercise a builder with
    // nothing left to do.
    for (int pass = 0; pass < 70; ++pass) {
        builder_->updateRoomCreations(0);
        builtIn(data.tGrid.at(3, 0), pass, row0);
        builtIn(data.aGrid.at(5, 1), pass, row1);
        builtIn(data.tGrid.at(13, 31), pass, row31);
        if (finished < 0 && builder_->roomCreations.empty()) finished = pass;
        const auto shown = [](const Tile* coin) { return coin->go && coin->go->activeSelf(); };
        const bool anyCoin = shown(data.aGrid.at(5, 1)) || shown(data.aGrid.at(4, 31));
        if (anyCoin && coinShownAt < 0) coinShownAt = pass;
    }
    EXPECT_EQ(row0, 0);
    EXPECT_EQ(row1, 2);
    EXPECT_EQ(row31, 62);
    EXPECT_EQ(finished, 63);
    EXPECT_EQ(coinShownAt, 63);  // coins stay hidden until the build finishes
    EXPECT_EQ(data.tGrid.at(3, 0)->go->parent(), &room);
    // Which coins survive the thinning depends on random draws, so the expected count is taken
    // from the active flags instead of a fixed number.
    EXPECT_EQ(room.get<Room>()->totalActiveCoins, int(data.aGrid.at(5, 1)->go->activeSelf()) +
                                                      int(data.aGrid.at(4, 31)->go->activeSelf()));
}

TEST_F(RoomBuilderTest, ARoomBuiltAtOnceAlwaysGetsTheCharacter) {
    // Without a character cell it stands as if it had one just inside the
    // entrance: a side band's lowest row at column 0, or under the top opening.
    struct Case {
        const char* name;
        std::string tiles;
        std::string active;
        bool flipped;
        // World position, with 0.25 units per cell. The upper door starts at row 11 and covers two
        // more rows, so its lowest row is 13 and y is -3.25; the lower one ends at row 23, giving
        // -5.75. Mirroring moves column 0 to column 13, so x becomes 3.25, and the top opening's
        // column 2 becomes 11, so x becomes 2.75.
        Vec3 at;
    };
    const std::string upperDoor = layerText({{0, 11, "tile_door"}});
    const std::string lowerDoor = layerText({{0, 21, "tile_door"}});
    const std::string cell = layerText({{5, 3, "character"}});
    for (const Case& k : {Case{"upper band", upperDoor, "", false, {0, -3.25f, 1}},
                          Case{"upper band mirrored", upperDoor, "", true, {3.25f, -3.25f, 1}},
                          Case{"lower band", lowerDoor, "", false, {0, -5.75f, 1}},
                          Case{"lower band mirrored", lowerDoor, "", true, {3.25f, -5.75f, 1}},
                          Case{"top opening", "1", "", false, {0.5f, 0, 1}},
                          Case{"top opening mirrored", "1", "", true, {2.75f, 0, 1}},
                          Case{"own cell", lowerDoor, cell, false, {1.25f, -0.75f, 1}},
                          Case{"own cell mirrored", lowerDoor, cell, true, {2, -0.75f, 1}}}) {
        SCOPED_TRACE(k.name);
        RoomData data = readLevel(element("t", k.tiles) + element("a", k.active));
        buildAtOnce(data, k.flipped);
        std::vector<GameObject*> characters;
        // The character has no parent, so it is searched for among the world's roots and not among
        // the room's children. Collecting every match also catches a second character being
        // spawned.
        for (GameObject* o : engine::World::instance().roots())
            if (o->name() == "blue_rodent") characters.push_back(o);
        ASSERT_EQ(characters.size(), 1u);
        EXPECT_EQ(characters[0]->position(), k.at);
        // Without this, the next case would also find the character of this one and the count of
        // one would fail.
        engine::World::instance().clear();
    }
    // A room built row by row is a neighbour: the character is already about.
    RoomData data = readLevel(element("t", lowerDoor) + element("a", cell));
    builder_->launchRoomCreation(data, 3.5f, 0, false, false, false);
    // 70 passes go beyond the closing pass 63, so a character added only at the end of the build
    // would be caught as well.
    for (int pass = 0; pass < 70; ++pass) builder_->updateRoomCreations(0);
    for (GameObject* o : engine::World::instance().roots()) EXPECT_NE(o->name(), "blue_rodent");
}

// Both builds finish within one update, so their order can be seen only from the creation order of
// their components. The lower number on the second room shows that the list is walked from its
// end; both are also removed during that same walk.
TEST_F(RoomBuilderTest, PassesVisitTheLastLaunchedBuildFirst) {
    RoomData first = readLevel(element("t", "1"));
    RoomData second = read("other", levelXml(element("t", "1")));
    builder_->launchRoomCreation(first, 0, 0, false, false, true);
    builder_->launchRoomCreation(second, 3.5f, 0, false, false, true);
    builder_->updateRoomCreations(0);
    ASSERT_TRUE(first.tGrid.at(0, 0)->go && second.tGrid.at(0, 0)->go);
    EXPECT_LT(second.tGrid.at(0, 0)->go->components().front()->creationOrder(),
              first.tGrid.at(0, 0)->go->components().front()->creationOrder());
    EXPECT_TRUE(builder_->roomCreations.empty());
}

// Only columns are mirrored: column 0 lands at 13 * 0.25 = 3.25 and column 13 at 0, while rows 2
// and 4 keep y at -0.5 and -1.
TEST_F(RoomBuilderTest, MirroredRoomPlacesColumnXAt13MinusX) {
    RoomData data = readLevel(element("a", layerText({{0, 2, "coin"}, {13, 4, "coin"}})));
    buildAtOnce(data, true);
    EXPECT_EQ(data.aGrid.at(0, 2)->go->localPosition(), (Vec3{13 * 0.25f, -0.5f, -2}));
    EXPECT_EQ(data.aGrid.at(13, 4)->go->localPosition(), (Vec3{0, -1, -2}));
    // The same layout can be built again without rereading it. The cell's handle then refers to
    // the newest object, which stands unmirrored.
    buildAtOnce(data, false);
    EXPECT_EQ(data.aGrid.at(0, 2)->go->localPosition(), (Vec3{0, -0.5f, -2}));
}

TEST_F(RoomBuilderTest, WallPiecesComeFromTheListsWithCollidersOnSolidTiles) {
    // A 3x3 block of pieces at columns 1-3, rows 1-3: all but the centre touch open cells.
    std::vector<Placed> cells;
    for (int r = 1; r <= 3; ++r) {
        // The corner piece differs from the rest so that its list position can be checked: entry
        // "5" must give index 4.
        for (int c = 1; c <= 3; ++c) cells.push_back({c, r, c == 1 && r == 1 ? "5" : "16"});
    }
    // Number 40 lies beyond the list and must fall back to its last sprite, while tile_small takes
    // the first one.
    cells.push_back({8, 6, "40"});
    cells.push_back({10, 6, "tile_small"});
    RoomData data = readLevel(element("t", layerText(cells)));
    // Shortened from 31 to 30 entries so that the last index is 29, which shows that the fallback
    // follows the list's actual length.
    builder_->tileSprites.resize(30);
    builder_->tileFlippedSprites.resize(30);

    for (bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "mirrored" : "not mirrored");
        buildAtOnce(data, mirrored);
        // A mirrored wall gets its picture from the flipped list instead of a negative scale,
        // which is why the scale and rotation below stay the same in both passes.
        const auto& list = mirrored ? builder_->tileFlippedSprites : builder_->tileSprites;
        GameObject& five = *data.tGrid.at(1, 1)->go;
        EXPECT_EQ(five.get<engine::SpriteRenderer>()->sprite(), list[4]);
        // The mirrored piece's pivot is its top-right corner: one tile to the right.
        const float x = mirrored ? (13 - 1) * 0.25f + 0.25f : 0.25f;
        EXPECT_EQ(five.localPosition(), (Vec3{x, -0.25f, 0}));
        EXPECT_EQ(five.localScale().x, 1);
        EXPECT_EQ(five.localRotation(), 0);
        EXPECT_EQ(five.layer(), Layers::WALLS);
        const auto* box = five.get<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        // The offset points from the pivot back to the middle of the cell. Mirrored, the pivot is
        // at x 3.25 and the box centre at 3.125, so the box spans 3.0 to 3.25, which is column 12.
        EXPECT_EQ(box->offset(), (engine::Vec2{mirrored ? -0.125f : 0.125f, -0.125f}));
        EXPECT_EQ(box->size(), (engine::Vec2{0.25f, 0.25f}));
        EXPECT_FALSE(box->isTrigger());
        EXPECT_EQ(box->material().friction, builder_->wallMaterial.friction);

        EXPECT_EQ(data.tGrid.at(2, 2)->go->get<engine::BoxCollider>(), nullptr);  // inside the mass
        // Column 4 next to this piece is open, so it needs a collider; one open neighbour is
        // enough.
        EXPECT_NE(data.tGrid.at(3, 2)->go->get<engine::BoxCollider>(), nullptr);
        EXPECT_EQ(data.tGrid.at(8, 6)->go->get<engine::SpriteRenderer>()->sprite(), list[29]);
        EXPECT_EQ(data.tGrid.at(10, 6)->go->get<engine::SpriteRenderer>()->sprite(), list[0]);
    }
}

// Depth goes by the object's name before its layer: a coin gets -2 in both the "a" and the "t"
// layer. Each case has a cell of its own, and the last one moves to row 1 because the first
// fourteen fill columns 0 to 13.
TEST_F(RoomBuilderTest, DepthFollowsTheTable) {
    struct Case {
        const char* layer;
        Placed cell;
        float depth;
    };
    const Case cases[] = {
        {"a", {0, 0, "cloud_platform"}, 2},
        {"a", {1, 0, "coin"}, -2},
        {"t", {2, 0, "coin"}, -2},
        {"a", {3, 0, "mine"}, 1.5f},
        {"a", {4, 0, "enemy1"}, -1},
        {"t", {5, 0, "tile_cannon_0"}, 0},
        {"b", {6, 0, "back_3"}, 4},
        {"a", {7, 0, "extra_tile1"}, 4},
        {"a", {8, 0, "camera"}, 2},
        {"a", {9, 0, "spike_ball"}, 1},
        {"b", {10, 0, "wielder"}, 2.5f},
        {"a", {11, 0, "robot_eyes"}, 3},
        {"a", {12, 0, "flickering_light"}, 3},
        {"a", {13, 0, "neon_star"}, 3},
        {"t", {0, 1, "7"}, 0},
    };
    std::vector<Placed> b, t, a;
    // The first letter of the layer picks the list. The lookup after the build makes the same
    // choice among the grids, so the two must be changed together.
    for (const Case& c : cases)
        (c.layer[0] == 'b' ? b : c.layer[0] == 't' ? t : a).push_back(c.cell);
    RoomData data = readLevel(element("b", layerText(b)) + element("t", layerText(t)) +
                              element("a", layerText(a)));
    buildAtOnce(data, false);
    for (const Case& c : cases) {
        const TileGrid& grid = c.layer[0] == 'b'   ? data.bGrid
                               : c.layer[0] == 't' ? data.tGrid
                                                   : data.aGrid;
        const Tile* tile = grid.at(c.cell.column, c.cell.row);
        ASSERT_TRUE(tile && tile->go) << c.cell.entry;
        EXPECT_EQ(tile->go->localPosition().z, c.depth) << c.layer << " " << c.cell.entry;
    }
}

// Each star turns the object by -90, so "***" ends at 90 and "**" at 180, and "+" mirrors it.
// Turning or mirroring about the corner pivot would swing the picture out of its cell, and the
// shift brings it back. In the first case column 4 becomes 9, the shift adds (1,-1), and the
// object stands at (2.5, -2.75).
TEST_F(RoomBuilderTest, OrientationTurnsMirrorsAndShiftsExceptForTheListedObjects) {
    struct Case {
        const char* entry;
        bool roomMirrored;
        float rotation;
        float scaleX;
        engine::Vec2 shift;  // tiles, from the cell's corner
    };
    const Case cases[] = {
        {"tile_cannon_0***", true, -90, -1, {1, -1}},  // 90 swapped; mirrored -90 offset
        {"tile_cannon_0***", false, 90, 1, {0, -1}},
        {"tile_cannon_0**", false, 180, 1, {1, -1}},
        {"tile_cannon_0+", false, 0, -1, {1, 0}},   // a mirrored tile in a plain room
        {"tile_cannon_0+", true, 0, 1, {0, 0}},     // mirrored twice: drawn as authored
        {"rotating_laser***", true, 0, 1, {0, 0}},  // never turned by the builder
        {"enemy1**+", false, 0, 1, {0, 0}},
        {"wall_laser*", true, 90, -1, {0, 0}},  // turned and mirrored, never shifted
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + (c.roomMirrored ? " in a mirrored room" : ""));
        RoomData data = readLevel(element("t", layerText({{4, 10, c.entry}})));
        buildAtOnce(data, c.roomMirrored);
        const GameObject& obj = *data.tGrid.at(4, 10)->go;
        // Column 4 counted from the other side is 13 - 4 = 9. The shift is added after mirroring,
        // so it is given in final room directions.
        const float column = c.roomMirrored ? 9 : 4;
        EXPECT_EQ(obj.localRotation(), c.rotation);
        EXPECT_EQ(obj.localScale().x, c.scaleX);
        EXPECT_EQ(obj.localPosition(),
                  (Vec3{(column + c.shift.x) * 0.25f, (-10 + c.shift.y) * 0.25f, 0}));
        engine::World::instance().clear();
    }
}

TEST_F(RoomBuilderTest, SetupsArriveInOrderWithTheirValues) {
    // A cannon turned 90 in a mirrored room turns -90 and passes -90; a
    // rotating laser is not turned but passes the swapped rotation; a path
    // follower gets its path first; a pipe learns its partner's rotation.
    RoomData data =
        readLevel(element("t", layerText({{4, 10, "tile_cannon_0***"},
                                          {6, 12, "rotating_laser***"},
                                          {2, 5, "warp_pipe1"},
                                          {9, 5, "warp_pipe1*"}})) +
                  element("a", layerText({{3, 20, "enemy3"}, {0, 0, "flickering_light"}})) +
                  "<path x=\"3\" y=\"20\" pts=\"[3,20]>[8,20]\"/><conn sx=\"2\" sy=\"5\" mx=\"9\" "
                  "my=\"5\"/>");
    buildAtOnce(data, true);

    EXPECT_EQ(data.tGrid.at(6, 12)->go->localRotation(), 0);
    EXPECT_EQ(
        recorder(data.tGrid, 4, 10).calls,
        (std::vector<std::string>{"connect (0,0) rot=0", "cannon -90 m=1 (2.25,-2.5,0) v=1 rot=-90",
                                  "warp 0", "generator 90", "wall_laser 90 flipped=1 v=1",
                                  "rotating_laser -90 m=1 v=1", "camera m=1", "variant 1"}));
    EXPECT_EQ(recorder(data.tGrid, 6, 12).calls[5], "rotating_laser -90 m=1 v=1");
    EXPECT_EQ(recorder(data.tGrid, 2, 5).calls[2], "warp -90");  // as the layout has it
    EXPECT_EQ(recorder(data.tGrid, 9, 5).calls[0], "connect (2,5) rot=0");
    // The path call precedes connect. The digit in the entry's name arrives as v=3, and the
    // position's x comes from the mirrored column: 13 - 3 = 10, times 0.25 is 2.5.
    EXPECT_EQ(recorder(data.aGrid, 3, 20).calls,
              (std::vector<std::string>{"path test flipped=1 (3,20) (8,20) rot=0",
                                        "connect (0,0) rot=0", "cannon 0 m=1 (2.5,-5,0) v=3 rot=0",
                                        "warp 0", "generator 0", "wall_laser 0 flipped=1 v=3",
                                        "rotating_laser 0 m=1 v=3", "camera m=1", "variant 3"}));
    EXPECT_EQ(recorder(data.aGrid, 0, 0).calls.front(), "animation flickering_light");
}

// The draws the builder should make for `coins` coins at score-table value n.
std::set<int> predictShown(std::uint64_t seed, int coins, int n) {
    engine::Random::seed(seed);
    std::set<int> shown;
    for (int i = 0; i < coins; ++i) {
        // The upper bound is exclusive, so a coin shows with a chance of 1 in n; with n = 5 the
        // draws are 0 to 4 and only 0 counts.
        if (engine::Random::range(0, n) == 0) shown.insert(i);
    }
    // Keeps a room with coins from showing none, by picking one index from 0 to coins - 1.
    if (shown.empty()) shown.insert(engine::Random::range(0, coins));
    return shown;
}

class CoinThinning : public RoomBuilderTest {
protected:
    static constexpr int COINS = 6;
    RoomData sixCoins(const std::string& name) {
        // "coin:6" repeats the entry six times, filling columns 0 to 5 of row 0, which is where
        // the results are read back.
        return read(name, levelXml(element("a", "coin:" + std::to_string(COINS))));
    }
    std::set<int> build(RoomData& data, std::uint64_t seed, std::int32_t score,
                        int* counted = nullptr) {
        // Seeding directly before the build makes the coin draws the first ones taken from the
        // sequence, as the prediction assumes.
        engine::Random::seed(seed);
        GameObject& room = buildAtOnce(data, false, false, score);
        std::set<int> shown;
        for (int i = 0; i < COINS; ++i) {
            if (data.aGrid.at(i, 0)->go->activeSelf()) shown.insert(i);
        }
        if (counted) *counted = room.get<Room>()->totalActiveCoins;
        // The active flags and the count are read before this point because the objects go away
        // with the room. Flushing at once keeps hundreds of repeated builds from piling up in the
        // world.
        engine::World::instance().destroy(room);
        engine::World::instance().flushDestroyed();
        return shown;
    }
};

TEST_F(CoinThinning, AtScoreFiveEachCoinShowsWithOneInFiveAndOneAlwaysShows) {
    RoomData data = sixCoins("test");
    const int rooms = 400;
    int total = 0, fallbacks = 0;
    for (int seed = 1; seed <= rooms; ++seed) {
        int counted = 0;
        const std::set<int> shown = build(data, seed, 5, &counted);
        ASSERT_EQ(shown, predictShown(seed, COINS, 5)) << "seed " << seed;
        EXPECT_EQ(counted, static_cast<int>(shown.size()));
        total += static_cast<int>(shown.size());
        // All six draws missed: exactly one coin was picked instead.
        engine::Random::seed(seed);
        bool anyHit = false;
        for (int i = 0; i < COINS; ++i) anyHit |= engine::Random::range(0, 5) == 0;
        if (!anyHit) {
            ++fallbacks;
            EXPECT_EQ(shown.size(), 1u);
        }
    }
    // 6/5 per room from the draws plus one whenever all six miss (0.8^6).
    EXPECT_NEAR(total / double(rooms), 1.2 + 0.262, 0.15);
    EXPECT_GT(fallbacks, 60);
}

TEST_F(CoinThinning, DrawBoundFollowsTheScoreTable) {
    RoomData data = sixCoins("test");
    // The bound starts at 8 and drops by one at each odd score until it reaches 2 at score 11,
    // where it stays; 40 checks that it never falls further. Coins thus become more frequent as
    // the score rises.
    const std::pair<std::int32_t, int> table[] = {{0, 8},  {1, 7},  {2, 7},  {3, 6},  {4, 6},
                                                  {5, 5},  {6, 5},  {7, 4},  {8, 4},  {9, 3},
                                                  {10, 3}, {11, 2}, {12, 2}, {13, 2}, {40, 2}};
    for (const auto& [score, n] : table) {
        for (int seed = 1; seed <= 30; ++seed) {
            ASSERT_EQ(build(data, seed, score), predictShown(seed, COINS, n))
                << "score " << score << " seed " << seed;
        }
    }
}

// The layout differs from the thinned ones only in its name, so the name alone decides. At score 0
// an ordinary room would show each coin with a chance of just 1 in 8.
TEST_F(CoinThinning, EveryCoinOfABonusRoomShows) {
    RoomData data = sixCoins("LT_rb_bonus_stage_dressed");
    int counted = 0;
    EXPECT_EQ(build(data, 7, 0, &counted).size(), 6u);
    EXPECT_EQ(counted, 6);
}

TEST_F(RoomBuilderTest, TheCharacterAppearsOnlyInARoomBuiltAtOnce) {
    RoomData data = readLevel(element("a", layerText({{2, 0, "character+"}})));
    builder_->launchRoomCreation(data, 0, 0, true, false, false);
    // Exactly 64 passes, numbered 0 to 63, complete the build, so the character's cell is empty
    // because it was skipped and not because its row is still to come.
    for (int pass = 0; pass < 64; ++pass) builder_->updateRoomCreations(0);
    EXPECT_TRUE(builder_->roomCreations.empty());
    EXPECT_FALSE(data.aGrid.at(2, 0)->go);

    GameObject& room = buildAtOnce(data, true);
    ASSERT_TRUE(data.aGrid.at(2, 0)->go);
    const GameObject& character = *data.aGrid.at(2, 0)->go;
    EXPECT_EQ(character.parent(), nullptr);
    // Column 2 mirrors to 11, giving x = 2.75. The "+" and the mirrored room cancel out, which
    // leaves the scale at 1.
    EXPECT_EQ(character.localPosition(), (Vec3{11 * 0.25f, 0, 1}));
    EXPECT_EQ(character.localScale().x, 1);
    EXPECT_TRUE(room.children().empty());
}

TEST_F(RoomBuilderTest, HardVersionsAndDoorCells) {
    RoomData data =
        readLevel(element("t", layerText({{0, 5, "1"}, {3, 5, "1"}, {0, 11, "tile_door"}})) +
                  element("a", layerText({{3, 5, "mine"}})) +
                  element("f", layerText({{0, 5, "flag_hard"}, {3, 5, "flag_hard"}})));
    GameObject& normal = buildAtOnce(data, false, false);
    EXPECT_FALSE(data.tGrid.at(0, 5)->go);
    EXPECT_FALSE(data.aGrid.at(3, 5)->go);
    EXPECT_TRUE(data.tGrid.at(3, 5)->go);
    EXPECT_FALSE(data.tGrid.at(0, 12)->go);  // door_collider cells are never built
    EXPECT_FALSE(data.tGrid.at(0, 13)->go);
    // The door fills three cells, but only the one with the door object is listed, so the room
    // holds one entry and not three.
    ASSERT_EQ(normal.get<Room>()->doorTiles.size(), 1u);
    EXPECT_EQ(normal.get<Room>()->doorTiles[0].get(), data.tGrid.at(0, 11)->go.get());

    // Removes the normal room first, so the wall it built at column 3 cannot be mistaken for one
    // from the hard build.
    engine::World::instance().clear();
    buildAtOnce(data, false, true);
    EXPECT_TRUE(data.tGrid.at(0, 5)->go);
    EXPECT_TRUE(data.aGrid.at(3, 5)->go);
    EXPECT_FALSE(data.tGrid.at(3, 5)->go);  // under the hard-only mine
}

TEST_F(RoomBuilderTest, AutoTilesPickTheirPiece) {
    GameObject* plain = builder_->createAutoTile(RoomBuilder::THEME1_BACKDROP, "back_12", false);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->get<engine::SpriteRenderer>()->sprite(), builder_->backgroundSprites[11]);
    EXPECT_EQ(plain->label(), "background");
    EXPECT_EQ(plain->parent(), nullptr);

    builder_->background2FlippedSprites =
        namedList("b2_", 12);  // partners: same names, own sprites
    // Replacing the lists leaves the earlier sprites in the vector, so pointers taken before
    // remain valid. The table below copies its expected pointers, so it has to come after this
    // line.
    builder_->background2StampsFlippedSprites = namedList("b2_stamp_", 8);
    const struct {
        const char* name;
        bool flipped;
        const engine::Sprite* sprite;
    } theme2[] = {
        {"b2_3", false, builder_->background2Sprites[2]},
        {"b2_3", true, builder_->background2FlippedSprites[2]},
        {"b2_stamp_4", false, builder_->background2StampsSprites[3]},
        {"b2_stamp_4", true, builder_->background2StampsFlippedSprites[3]},
        {"b2_99", false, nullptr},
    };
    for (const auto& c : theme2) {
        GameObject* obj = builder_->createAutoTile(RoomBuilder::THEME2_BACKDROP, c.name, c.flipped);
        ASSERT_NE(obj, nullptr);
        EXPECT_EQ(obj->get<engine::SpriteRenderer>()->sprite(), c.sprite)
            << c.name << " " << c.flipped;
    }
    EXPECT_EQ(builder_->createAutoTile(4, "1", false), nullptr);
    // The whole name has to match: "b2_12" gives 11 and not the 0 that "b2_1" would give. A name
    // from the stamp list is not found here and gives -1.
    EXPECT_EQ(RoomBuilder::getSpriteNumber(builder_->background2Sprites, "b2_12"), 11);
    EXPECT_EQ(RoomBuilder::getSpriteNumber(builder_->background2Sprites, "b2_stamp_1"), -1);
    EXPECT_EQ(RoomBuilder::getTilePrefab("-"), nullptr);
    EXPECT_NE(RoomBuilder::getTilePrefab("coin"), nullptr);
}

TEST_F(RoomBuilderTest, ThemeTwoRoomsDrawTheirBackdropByName) {
    // Entries from the "b2" layer end up in the same grid as the first theme's backdrop, and one
    // layer may mix plain pieces and stamps.
    RoomData data = readLevel(element("b2", layerText({{1, 1, "b2_5"}, {2, 1, "b2_stamp_2"}})));
    buildAtOnce(data, false);
    EXPECT_EQ(data.bGrid.at(1, 1)->go->get<engine::SpriteRenderer>()->sprite(),
              builder_->background2Sprites[4]);
    EXPECT_EQ(data.bGrid.at(2, 1)->go->get<engine::SpriteRenderer>()->sprite(),
              builder_->background2StampsSprites[1]);
}

// Every shipped layout, in each version and both ways round, with the real
// templates and art.
class CatalogueBuild : public ::testing::Test {
protected:
    void SetUp() override {
        engine::App::resetForTests();
        engine::Resources::setRoot(QUORVEX_ASSET_DIR);
        registerRoomTemplates();
        registerObjectTemplates();
        registerPlayerTemplates();
    }
    void TearDown() override { engine::App::resetForTests(); }
};

TEST_F(CatalogueBuild, EveryLayoutBuildsWithATemplateForEveryStoredTile) {
    // Capturing starts before the catalogue is read, so messages from reading the files are
    // checked at the end along with those from the builds.
    engine::Log::Capture log;
    RoomCatalogue catalogue;
    catalogue.createRooms();
    RoomBuilder builder;
    // These point into the catalogue's own lists, so the catalogue must outlive them and its lists
    // must not change size during the loop.
    std::vector<RoomData*> layouts;
    for (auto* list : {&catalogue.sideTopRooms, &catalogue.sideBottomRooms, &catalogue.topRooms}) {
        for (RoomData& d : *list) layouts.push_back(&d);
    }
    layouts.push_back(&catalogue.roomStart);
    for (RoomData& d : catalogue.bonusRooms) layouts.push_back(&d);

    int built = 0, characters = 0;
    for (RoomData* data : layouts) {
        if (data->w == 0) continue;  // a layout whose file is not in the build yet
        for (bool hard : {false, true}) {
            for (bool flipped : {false, true}) {
                SCOPED_TRACE(data->roomName + (hard ? " hard" : "") + (flipped ? " mirrored" : ""));
                GameObject& room = builder.launchRoomCreation(*data, 0, 0, flipped, hard, true);
                builder.updateRoomCreations(0);
                EXPECT_TRUE(builder.roomCreations.empty());
                for (const TileGrid* grid : {&data->bGrid, &data->tGrid, &data->aGrid}) {
                    for (int row = 0; row < grid->height(); ++row) {
                        for (int c = 0; c < grid->width(); ++c) {
                            const Tile* t = grid->at(c, row);
                            if (!t || t->tileName == TileVocabulary::DOOR_COLLIDER) continue;
                            const bool plain = t->variant == Tile::PLAIN_WALL;
                            // A plain wall piece may lack a template because its picture comes
                            // from the sprite lists; any other stored tile needs one.
                            EXPECT_TRUE(t->tileType || plain) << t->tileName << " has no template";
                            // Repeats the builder's two reasons for leaving a cell out: a
                            // hard-only tile in the normal version, and in the hard version a "t"
                            // tile lying under a hard-only one. A change to that rule must be made
                            // here too.
                            const bool skipped =
                                (t->hard && !hard) ||
                                (hard && grid == &data->tGrid && t->isUnderHardTile);
                            if (plain && grid == &data->aGrid) continue;  // nothing builds there
                            if (skipped) continue;
                            ASSERT_TRUE(t->go)
                                << t->tileName << " at " << c << "," << row << " not built";
                            if (t->tileName == "blue_rodent") {
                                ++characters;
                                EXPECT_EQ(t->go->parent(), nullptr);
                            } else {
                                EXPECT_EQ(t->go->parent(), &room) << t->tileName;
                            }
                        }
                    }
                }
                ++built;
                // Each layout is built up to four times into the same grids, so the world is
                // emptied between builds.
                engine::World::instance().clear();
            }
        }
    }
    EXPECT_GT(built, 0);
    if (catalogue.roomStart.w > 0) {
        EXPECT_EQ(characters, 4);  // the start room's one cell, in each of its four builds
    }
    // Covers templates and art that fail by name without stopping the build, which the cell checks
    // above could not notice.
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("missing"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace quorvex::test
