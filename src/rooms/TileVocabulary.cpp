/*
 * Turns the names written in a layer text into what is stored for them. Four lists of plain names
 * and one table of special cases are merged by buildTable into a single map, which find builds on
 * its first call and only reads after that. Wall pieces are not in the map: isWallPiece knows them
 * by their spelling, so find gives null for them.
 */
#include "rooms/TileVocabulary.hpp"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "rooms/Tile.hpp"

namespace quorvex {

namespace {

using Effect = TileKind::Effect;

// Objects stored under their own name, template and variant 1.
constexpr std::string_view PLAIN_OBJECTS[] = {
    "cloud_platform",
    "enemy1",
    "hopper",
    "moving_tile",
    "moving_tile_corner",
    "moving_tile_corner_flip",
    "spring_tile",
    "tile_crumble",
    "coin",
    "spikes_0",
    "tile_cannon_0",
    "icicle",
    "icicle_wall",
    "trap_spikes",
    "mine",
    "camera",
    "neon_star",
    "warp_pipe1",
    "warp_pipe2",
    "warp_pipe3",
    "warp_pipe4",
    "spike_ball",
    "spikeball_tunnel_mouth",
    "spikeball_tunnel1",
    "spikeball_tunnel2",
    "spikeball_tunnel3",
    "extra_tile1",
    "extra_tile2",
    "wall_laser",
    "rotating_laser",
    "wielder",
};

// Animated decorations: the name picks the animation of the shared template.
constexpr std::string_view DECORATIONS[] = {
    "flickering_light", "compartment", "tree",  "robot_eyes",
    "dragonbot",        "metroid",     "light", "smaller_light",
};

constexpr std::string_view SQUASH_BLOCKS[] = {
    "squash_block1", "squash_block2", "squash_block3", "squash_block4", "squash_block5",
};
constexpr std::string_view SQUASH_LASERS[] = {"squash_laser1", "squash_laser2"};

// Names stored under another name or variant, and the markers.
const std::pair<std::string_view, TileKind> SPECIAL[] = {
    {"-", {{}, {}, 0, Effect::EMPTY}},
    {"separator", {{}, {}, 0, Effect::EMPTY}},
    {"character", {"blue_rodent", "blue_rodent", 1, Effect::CHARACTER}},
    {"tile_cannon_2", {"tile_cannon_0", "tile_cannon_0", 2}},
    {"enemy2", {"enemy1", "enemy1", 2}},
    {"enemy3", {"enemy1", "enemy1", 3}},
    {"tile_door", {"tile_door", "tile_door", 1, Effect::DOOR}},
    {"rotating_laser_90", {"rotating_laser", "rotating_laser", 2}},
    {"wall_laser_fast", {"wall_laser", "wall_laser", 2}},
    {"exit", {{}, {}, 0, Effect::EXIT}},
    {"flag_hard", {{}, {}, 0, Effect::FLAG_HARD}},
    {"group1", {{}, {}, 0, Effect::GROUP, 1}},
    {"group2", {{}, {}, 0, Effect::GROUP, 2}},
    {"group3", {{}, {}, 0, Effect::GROUP, 3}},
};

// The keys and stored names are views of string literals, which live as long as the program, so
// nothing here has to own text.
std::unordered_map<std::string_view, TileKind> buildTable() {
    std::unordered_map<std::string_view, TileKind> table;
    for (std::string_view name : PLAIN_OBJECTS) table[name] = {name, name, Tile::OBJECT};
    // Each decoration keeps its own stored name but shares one template, so the template name
    // alone does not tell two of them apart.
    for (std::string_view name : DECORATIONS) table[name] = {name, "SimpleAnim", Tile::DECORATION};
    for (std::string_view name : SQUASH_BLOCKS) {
        table[name] = {name, name, Tile::OBJECT, Effect::SQUASH_BLOCK};
    }
    for (std::string_view name : SQUASH_LASERS) {
        table[name] = {name, name, Tile::OBJECT, Effect::SQUASH_LASER};
    }
    // Assignment replaces an existing entry, so coming last lets a special case win over a list
    // that holds the same name. "enemy3", for example, is found as "enemy1" with variant 3.
    for (const auto& [name, kind] : SPECIAL) table[name] = kind;
    return table;
}

}  // namespace

const TileKind* TileVocabulary::find(std::string_view layerName) {
    // Built once and never changed afterwards, which is why the pointers handed out stay valid.
    static const std::unordered_map<std::string_view, TileKind> table = buildTable();
    auto it = table.find(layerName);
    return it == table.end() ? nullptr : &it->second;
}

bool TileVocabulary::isWallPiece(std::string_view name) {
    if (name == "tile_small") return true;
    // The empty test must come first: front() needs a character, and all_of is true for an empty
    // range. "12" passes; "0", "012" and "1a" do not.
    return !name.empty() && name.front() != '0' &&
           std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace quorvex
