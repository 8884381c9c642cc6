#pragma once
#include <map>
#include <string>

namespace quorvex {

// The character's keys of the program's --report JSON, as raw JSON values:
// "characterX", "characterY" (world position, units), "grounded",
// "deadTimer" and "deathCause" (the template name of what killed it, empty
// while nothing has). Absent while the scene has no character.
void addCharacterReportFields(std::map<std::string, std::string>& fields);

}  // namespace quorvex
