/*
 * Translates single grid characters into the layer-text entries they stand for. Each layer has a
 * constant table, and lookup tries the level file's own legend before falling back to the table
 * that defaults picks. An unmatched character gives an empty optional, which leaves the caller to
 * decide whether that is an error.
 */
#include "levels/Legend.hpp"

namespace levels {

namespace {

// The trailing marks are part of the stored entry: '^', '>', 'v' and '<' share the name spikes_0
// and carry zero, one, two and three stars.
const std::map<char, std::string> TILE_LEGEND = {
    {'D', "tile_door"},
    {'^', "spikes_0"},
    {'v', "spikes_0**"},
    {'>', "spikes_0*"},
    {'<', "spikes_0***"},
    {'S', "spring_tile"},
    {'C', "tile_crumble"},
    {'T', "trap_spikes"},
    {'I', "icicle"},
    {'{', "tile_cannon_0"},
    {'}', "tile_cannon_0+"},
    {'A', "tile_cannon_0*"},
    {'V', "tile_cannon_0***"},
    {'[', "tile_cannon_2"},
    {']', "tile_cannon_2+"},
    {'1', "warp_pipe1"},
    {'2', "warp_pipe2"},
    {'3', "warp_pipe3"},
    {'4', "warp_pipe4"},
    {'O', "spikeball_tunnel_mouth"},
    {'U', "spikeball_tunnel_mouth**"},
    {'o', "spikeball_tunnel1"},
    {'p', "spikeball_tunnel2"},
    {'q', "spikeball_tunnel3"},
    {'E', "extra_tile1"},
    {'F', "extra_tile2"},
};

// Kept apart from the tile table because characters repeat with other meanings: 'C' is
// tile_crumble there and camera here.
const std::map<char, std::string> ACTIVE_LEGEND = {
    {'@', "character"},
    {'c', "coin"},
    {'e', "enemy1"},
    {'g', "enemy2"},
    {'r', "enemy3"},
    {'h', "hopper"},
    {'m', "moving_tile"},
    {'k', "moving_tile_corner"},
    {'K', "moving_tile_corner_flip"},
    {'_', "cloud_platform"},
    {'*', "spike_ball"},
    {'x', "mine"},
    {'1', "squash_block1"},
    {'2', "squash_block2"},
    {'3', "squash_block3"},
    {'4', "squash_block4"},
    {'5', "squash_block5"},
    {'l', "squash_laser1"},
    {'L', "squash_laser2"},
    {'w', "wall_laser"},
    {'W', "wall_laser_fast"},
    {'R', "rotating_laser"},
    {'Q', "rotating_laser_90"},
    {'I', "icicle_wall"},
    {'C', "camera"},
    {'N', "neon_star"},
    {'f', "flickering_light"},
    {'b', "compartment"},
    {'t', "tree"},
    {'y', "robot_eyes"},
    {'d', "dragonbot"},
    {'M', "metroid"},
    {'i', "light"},
    {'j', "smaller_light"},
};

// Backdrop pieces 'a'..'l' and decals '1'..'8' depend on the theme, so the
// compiler resolves those; only the figure has a fixed name.
const std::map<char, std::string> BACK_LEGEND = {
    {'w', "wielder"},
};

}  // namespace

// The reference stays valid until the program ends, but a static initialiser in another source
// file must not call this, since the tables may not be built yet.
const std::map<char, std::string>& Legend::defaults(Layer layer) {
    switch (layer) {
        case Layer::TILES:
            return TILE_LEGEND;
        case Layer::ACTIVE:
            return ACTIVE_LEGEND;
        case Layer::BACK:
            break;
    }
    return BACK_LEGEND;
}

std::optional<std::string> Legend::lookup(Layer layer, char c,
                                          const std::map<char, std::string>& fileLegend) {
    // Presence decides, not content, so even an empty entry in the file's legend hides the
    // default.
    if (const auto own = fileLegend.find(c); own != fileLegend.end()) return own->second;
    const auto& table = defaults(layer);
    if (const auto it = table.find(c); it != table.end()) return it->second;
    return std::nullopt;
}

}  // namespace levels
