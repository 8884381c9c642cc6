/*
 * Splits a decrypted text at its first two underscores and checks the game, the name and then the
 * score, returning the first reason to refuse it.
 */
#include "Submission.hpp"

#include <algorithm>

#include "engine/Text.hpp"

namespace quorvex {

std::variant<Submission, std::string> Submission::check(std::string_view plain) {
    const std::size_t first = plain.find('_');
    const std::size_t second = first == std::string_view::npos ? first : plain.find('_', first + 1);
    if (second == std::string_view::npos) return std::string("not three fields");
    // In "1200_quorvex_ann" the underscores are at 4 and 12, so the name starts at 13. A further
    // underscore would land in the name and fail the letter test.
    const std::string_view name = plain.substr(second + 1);
    if (plain.substr(first + 1, second - first - 1) != GAME_NAME)
        return std::string("another game");
    if (name.empty() || name.size() > MAX_NAME_CHARACTERS ||
        !std::ranges::all_of(name, [](char c) { return c >= 'a' && c <= 'z'; }))
        return std::string("a name that is not 1 to 12 letters");
    const auto score = engine::parseNumber<std::int32_t>(plain.substr(0, first));
    if (!score || *score < 1 || *score > MAX_SCORE) return std::string("a score out of range");
    return Submission{std::string(name), *score};
}

}  // namespace quorvex
