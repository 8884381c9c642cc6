// The game's keys of the --report JSON that tools and the bot read: the
// acting objects of the room, the bullets, what killed the character and the
// open panel by name.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/Json.hpp"
#include "game/GameReport.hpp"
#include "player/CharacterReport.hpp"
#include "player/DeathGame.hpp"
#include "rooms/Layers.hpp"

namespace quorvex::test {
namespace {

class Report : public DeathGame {
protected:
    // Built afresh on each call, so it shows the state of the moment. Values are JSON text: a
    // string comes with its quotes, which is why an empty cause is compared with two quote marks.
    std::map<std::string, std::string> fields() {
        std::map<std::string, std::string> f;
        addGameReportFields(f);
        addCharacterReportFields(f);
        return f;
    }
};

TEST_F(Report, RoomObjectsListWhatActsInBuildOrder) {
    Layout room = boxRoomWithHeroAt(3, 22);
    room.tiles[21][0] = 'D';
    // The door covers three cells, rows 21 to 23, so the wall below its own cell has to make way.
    room.tiles[22][0] = room.tiles[23][0] = '.';
    room.tiles[23][10] = 'S';
    room.active[15][8] = '_';
    room.active[22][5] = room.active[22][6] = 'c';
    start(room);
    // Rows from the top, columns from the left; walls and the character are
    // not the room's acting objects.
    const std::vector<std::string> names = {"cloud_platform", "tile_door", "coin", "coin",
                                            "spring_tile"};
    std::string want = "[";
    std::size_t listed = 0;
    for (const engine::GameObject* o : controller().currentRoom->children()) {
        // Takes a child just when its name is the next one expected. Walls and the character are
        // passed over, and a wrong order leaves `listed` short: with the door built after the
        // coins it would stop at 2 of 5.
        if (listed == names.size() || o->name() != names[listed]) continue;
        const engine::Vec3 p = o->position();
        want += std::string(listed++ ? ", " : "") + "{\"name\": \"" + o->name() +
                "\", \"x\": " + engine::jsonNumber(p.x) + ", \"y\": " + engine::jsonNumber(p.y) +
                ", \"rotation\": " + engine::jsonNumber(o->rotation()) +
                ", \"active\": " + (o->activeSelf() ? "true" : "false") + "}";
    }
    ASSERT_EQ(listed, names.size());
    EXPECT_EQ(fields().at("roomObjects"), want + "]");
    // `want` is made from the objects' own positions, so it would match even a misplaced room.
    // This pins one object to the grid: row 21 times 0.25 is 5.25 down.
    EXPECT_NE(want.find("{\"name\": \"tile_door\", \"x\": 0.000000, \"y\": -5.250000"),
              std::string::npos)
        << "the door stands at column 0 of row 21";
}

TEST_F(Report, DeathCauseNamesWhatKilledTheCharacter) {
    start(boxRoomWithHeroAt(3, 22));
    EXPECT_EQ(fields().at("deathCause"), "\"\"");
    for (int column = 7; column < 13; ++column) place("spikes_0", column, 23);
    framesUntil([&] { return hero().isDead(); });
    // The wait above gives up at its frame limit, so this tells a death from a timeout.
    ASSERT_TRUE(hero().isDead());
    EXPECT_EQ(fields().at("deathCause"), "\"spikes_0\"");
    framesUntil([&] { return popup().isOpen(); });
    EXPECT_EQ(fields().at("currentPanelId"), "1");
    EXPECT_EQ(fields().at("panel"), "\"SCORE\"");
}

TEST_F(Report, BulletsCountActiveObjectsOnTheirLayer) {
    start(boxRoomWithHeroAt(3, 22));
    EXPECT_EQ(fields().at("bullets"), "0");
    EXPECT_EQ(fields().at("panel"), "\"NONE\"");
    engine::GameObject& pool = engine::World::instance().create("bullets");
    for (int i = 0; i < 3; ++i)
        engine::World::instance().create("bullet", &pool).setLayer(Layers::BULLETS);
    pool.children()[0]->setActive(false);
    EXPECT_EQ(fields().at("bullets"), "2");
    // The two left are switched off through their parent alone, so the count has to follow the
    // hierarchy and not just the object's own flag.
    pool.setActive(false);
    EXPECT_EQ(fields().at("bullets"), "0");
}

}  // namespace
}  // namespace quorvex::test
