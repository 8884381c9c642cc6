#pragma once
#include <charconv>
#include <optional>
#include <string_view>

// Reading fields of the plain-text formats the game and its tools share
// (command lines, input scripts, level files and their sources, sound
// records). Header-only, so a build tool can use it without the engine
// library.
namespace engine {

// Blank around a field: spaces, tabs, and the line ends a file saved on
// another system leaves behind.
inline constexpr std::string_view BLANKS = " \t\r\n";

// The text without blanks at either end; empty if it is all blank.
inline std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(BLANKS);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(BLANKS) - first + 1);
}

// The whole text as a number of the integer or floating type T, or nothing.
// One strict reading for every format: decimal only, a '-' but never a '+'
// (and no '-' for unsigned types), no blanks and nothing after the number,
// and the value must fit T ("2147483648" is no std::int32_t). Formats that
// allow blanks around a number trim first. Floating types also read an
// exponent ("1e-3").
template <class T>
std::optional<T> parseNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

}  // namespace engine
