#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bot {

// One version of a layout as `--room` names it: "NAME[:hard][:mirror]".
struct RoomVersion {
    std::string name;
    bool hard = false;
    bool mirrored = false;

    std::string text() const;
    // Null with `error` set for a name the catalogue does not hold or a bad word.
    static std::optional<RoomVersion> parse(std::string_view text, std::string& error);
    // Every playable version of the catalogue's three pools: each layout
    // normal, plus hard where it has one, each unmirrored then mirrored when
    // `mirrored` is set. The start and bonus rooms are not in the pools.
    static std::vector<RoomVersion> all(bool mirrored);
};

}  // namespace bot
