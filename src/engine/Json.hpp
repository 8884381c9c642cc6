#pragma once
#include <string>
#include <string_view>

namespace engine {

// Pieces of the --report JSON, which is written by hand: a quoted string,
// escaped whatever it holds, and a number with enough digits that two runs
// which differ anywhere report different values.
std::string jsonString(std::string_view s);
std::string jsonNumber(float value);

}  // namespace engine
