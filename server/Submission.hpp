#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace quorvex {

// One decrypted score submission, "<score>_<game>_<name>", checked before
// anything is stored: the game the server keeps, a name of lower-case
// letters as the game's name entry makes them, a score in range.
struct Submission {
    static constexpr std::string_view GAME_NAME = "quorvex";  // the game's own identifier
    static constexpr std::size_t MAX_NAME_CHARACTERS = 12;    // the name entry's limit
    static constexpr std::int32_t MAX_SCORE = 999999;
    // Longest encrypted text worth decrypting: the longest valid plain text.
    static constexpr std::size_t MAX_DATA_CHARACTERS =
        6 + 1 + GAME_NAME.size() + 1 + MAX_NAME_CHARACTERS;

    std::string name;
    std::int32_t score = 0;

    // The submission, or why it is refused (a text safe to log: it quotes
    // nothing of the request).
    static std::variant<Submission, std::string> check(std::string_view plain);
};

}  // namespace quorvex
