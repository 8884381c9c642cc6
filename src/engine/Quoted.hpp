#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Outside text (a level file's attribute, a stored setting, a typed name)
// made safe to write into a log line or a shared message: in double quotes,
// every control character and quote escaped (\n, \x1b, \"), so it can neither
// forge a line nor drive a terminal, and cut to `maxBytes` of the original
// with the full size named after it.
inline constexpr std::size_t QUOTED_MAX_BYTES = 120;

std::string quoted(std::string_view text, std::size_t maxBytes = QUOTED_MAX_BYTES);

// The same escaping without quotes or cut, for text that must keep its length.
std::string escapedControls(std::string_view text);

}  // namespace engine
