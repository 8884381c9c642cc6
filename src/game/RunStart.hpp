#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvex {

class Persistent;

// Where the program's first run begins when the command line asks for a
// layout or a score of its own (tests, tools and the bot start there). The
// first game scene takes it; every later run begins in the start room.
struct RunStart {
    static constexpr std::string_view HARD = "hard";
    static constexpr std::string_view MIRROR = "mirror";

    std::string roomName;  // a catalogue layout; empty keeps the start room
    bool hard = false;
    bool mirrored = false;
    std::int32_t score = 0;

    // The start the command line asked for, until the first game scene takes it.
    static std::optional<RunStart> chosen;

    // "NAME[:hard][:mirror]" of a catalogue layout; null with `error` set
    // for an unknown name or word.
    static std::optional<RunStart> parseRoom(std::string_view text, std::string& error);
    // Makes `chosen` from the command line's --room and --score; false with
    // `error` set when the room is not one.
    static bool choose(const std::optional<std::string>& room, std::optional<std::int32_t> score,
                       std::string& error);
    // Puts a fresh run where `chosen` says and forgets it; nothing without one.
    static void apply(Persistent& run);
};

inline std::optional<RunStart> RunStart::chosen;

}  // namespace quorvex
