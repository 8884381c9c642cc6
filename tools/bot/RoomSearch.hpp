#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "bot/BotGame.hpp"

namespace bot {

// A key pressed in one rendered frame, as an input script line says it.
struct Press {
    std::uint64_t frame = 0;
    engine::Key key = engine::Key::Up;
};

// The input-script text of a list of presses.
std::string scriptText(const std::vector<Press>& presses);

struct SearchResult {
    RoomVersion version;
    bool crossed = false;
    std::string exit;         // the layout's exit ("RB", "LT", "BL", ...) once crossed
    std::uint64_t steps = 0;  // rendered frames from the start until the character left
    double seconds = 0;       // the search's wall-clock time
    std::int32_t restarts = 0;
    std::vector<Press> input;
    std::string reason;  // why not crossed

    // One line of JSON: room, crossed, exit, steps, seconds, input (the script text).
    std::string json() const;
};

// Searches input for a way from the room's entrance to one of its exits on
// the real simulation. Every attempt restarts the room as a fresh program,
// replays the input that first reached a position and then tries new
// presses from there (turn, jump, both, and the character's power-up); a
// position, facing and footing is kept for a few arrivals at times well
// apart, so that waiting for a hazard counts, and prunes the arrivals near
// those times. The found input is played once more through the game's own
// script player before it counts.
class RoomSearch {
public:
    struct Limits {
        std::int32_t restarts = 1500;
        double seconds = 120;
        std::int32_t exploreFrames = 240;  // new presses tried after a replayed prefix
    };

    explicit RoomSearch(BotGame& game) : game_(game) {}
    SearchResult run(const RoomVersion& version, const Limits& limits);

    // Plays `input` through an App with the script as its --input for `frames`
    // frames; true when the character has left the room by then.
    bool replays(const RoomVersion& version, const std::vector<Press>& input, std::uint64_t frames);

private:
    BotGame& game_;
};

}  // namespace bot
