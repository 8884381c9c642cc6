/*
 * Sends each line to standard error, if echo is on, and to every live Capture. Captures form a
 * linked stack through previous_, so nested ones all receive the line.
 */
#include "engine/Log.hpp"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
Log::Capture* activeCapture = nullptr;
bool echoToStderr = true;
}  // namespace

void Log::write(std::string_view line) {
    if (echoToStderr) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
    for (Capture* c = activeCapture; c; c = c->previous_) {
        c->lines_.emplace_back(line);
    }
}

void Log::setEcho(bool echo) { echoToStderr = echo; }

Log::Capture::Capture() : previous_(activeCapture) { activeCapture = this; }

// Restores the capture that was active before, so captures must end in reverse order of their
// creation, as scoped locals do.
Log::Capture::~Capture() { activeCapture = previous_; }

bool Log::Capture::contains(std::string_view line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

}  // namespace engine
