/*
 * Checks that the object kinds placed in the shipped rooms come out of their templates with a
 * component that makes them do something. The fixture builds the room catalogue from the shipped
 * assets and gathers the distinct type names found in the grids of its rooms. The test then
 * instantiates each name once, without playing a room, and looks through the components of the
 * result. Kinds listed as having no behaviour are passed over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

#include "engine/App.hpp"
#include "engine/Collider.hpp"
#include "engine/Resources.hpp"
#include "engine/Rigidbody.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/Templates.hpp"
#include "rooms/CentredOnCell.hpp"
#include "rooms/RoomCatalogue.hpp"
#include "rooms/RoomData.hpp"
#include "scenes/GameScenes.hpp"

namespace quorvex::test {
namespace {

// Kinds the design gives no behaviour of their own: walls, tunnel pieces,
// floor spikes and the ice an icicle hangs from (the icicle animates it).
const std::set<std::string, std::less<>> WITHOUT_BEHAVIOUR = {
    "extra_tile1",       "extra_tile2", "spikeball_tunnel1", "spikeball_tunnel2",
    "spikeball_tunnel3", "spikes_0",    "icicle_wall",
};

// A component beyond what an object's template record gives it (display,
// colliders, body, the move onto its cell's centre).
bool hasBehaviour(const engine::GameObject& o) {
    // The casts also match derived classes, so a specific collider shape counts as a Collider and
    // not as behaviour. One component outside these four types is enough.
    return std::any_of(o.components().begin(), o.components().end(), [](const auto& c) {
        return !dynamic_cast<engine::SpriteRenderer*>(c.get()) &&
               !dynamic_cast<engine::Collider*>(c.get()) &&
               !dynamic_cast<engine::Rigidbody*>(c.get()) && !dynamic_cast<CentredOnCell*>(c.get());
    });
}

class ShippedTemplates : public ::testing::Test {
protected:
    void SetUp() override {
        engine::App::resetForTests();
        engine::Resources::setRoot(QUORVEX_ASSET_DIR);
        registerScenes();
        catalogue.createRooms();
        const auto note = [&](const RoomData& room) {
            for (const TileGrid* grid : {&room.bGrid, &room.tGrid, &room.aGrid}) {
                for (std::int32_t row = 0; row < grid->height(); ++row) {
                    for (std::int32_t column = 0; column < grid->width(); ++column) {
                        const Tile* t = grid->at(column, row);
                        // Empty cells, cells without a type and plain walls name no template to
                        // test. The set keeps a kind once however many cells use it.
                        if (t && t->tileType && t->variant != Tile::PLAIN_WALL)
                            used.insert(t->tileType->name);
                    }
                }
            }
        };
        for (const auto* list :
             {&catalogue.sideTopRooms, &catalogue.sideBottomRooms, &catalogue.topRooms}) {
            for (const RoomData& room : *list) note(room);
        }
        for (const RoomData& room : catalogue.bonusRooms) note(room);
        // The start room is looked up by name, apart from the lists above; a failed lookup adds
        // nothing.
        if (const RoomData* start = catalogue.find(RoomCatalogue::START_ROOM_NAME)) note(*start);
    }
    void TearDown() override { engine::App::resetForTests(); }

    RoomCatalogue catalogue;
    std::set<std::string> used;
};

TEST_F(ShippedTemplates, EveryKindTheLayoutsUseHasTheBehaviourTheDesignGivesIt) {
    // The layouts hold every hazard and decoration kind.
    for (std::string_view kind :
         {"icicle", "trap_spikes", "mine", "camera", "neon_star", "SimpleAnim", "wielder", "enemy1",
          "blue_rodent", "tile_cannon_0", "rotating_laser", "spike_ball"}) {
        // Without these known names, a catalogue that loaded few or no rooms would leave the loop
        // below little to check, and the test would still pass.
        EXPECT_TRUE(used.contains(std::string(kind))) << kind;
    }
    for (const std::string& name : used) {
        if (WITHOUT_BEHAVIOUR.contains(name)) continue;
        const engine::GameObject* o = engine::Templates::instantiate(name);
        // A missing template ends the test here, since the next line dereferences the object; a
        // missing behaviour is only recorded, so one run lists all such kinds.
        ASSERT_NE(o, nullptr) << name;
        EXPECT_TRUE(hasBehaviour(*o)) << name << " has no component of its own";
    }
}

}  // namespace
}  // namespace quorvex::test
