#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The one line the player is told when something went wrong that play goes
// on through (progress that cannot be saved, a store that had to be
// replaced). The engine only keeps the latest line; the game's interface
// shows it. Main thread only.
class Notice {
public:
    static void post(std::string_view line);
    static const std::string& latest();
    // Counts posts, so that a display can tell a repeated line from an old one.
    static std::uint64_t serial();
    static void clear();
};

}  // namespace engine
