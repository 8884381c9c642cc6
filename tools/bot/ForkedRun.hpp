#pragma once
#include <functional>
#include <optional>
#include <string>

namespace bot {

// Runs `attempt` in a copy of this process forked as it stands, and returns
// what the attempt wrote, or null if the copy did not end normally. The
// caller's own state is untouched whatever the copy does, so a game stopped
// at its starting state is a saved state every attempt restarts from.
std::optional<std::string> runForked(const std::function<void(std::string& out)>& attempt);

}  // namespace bot
