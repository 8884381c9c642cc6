#pragma once
#include <filesystem>

#include "bot/BotGame.hpp"
#include "bot/Solutions.hpp"

namespace bot {

// Pictures of the bot crossing rooms, for people to look at: per pool
// (side-top, side-bottom, top) one PNG strip, a row per layout (the pool's
// first LAYOUTS layouts the bot crossed) and a column per moment of the
// crossing, from the entrance to the exit, as the program replays the input.
class Gallery {
public:
    static constexpr int LAYOUTS = 3;
    static constexpr int MOMENTS = 6;
    static constexpr int SHRINK = 2;  // each picture at half the screen's size

    Gallery(BotGame& game, Solutions& solutions) : game_(game), solutions_(solutions) {}
    // Writes `<dir>/gallery_<pool>.png`; false if a file could not be written.
    bool write(const std::filesystem::path& dir);

private:
    BotGame& game_;
    Solutions& solutions_;
};

}  // namespace bot
