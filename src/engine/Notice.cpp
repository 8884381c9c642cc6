/*
 * Keeps the latest line and a post count in file-level variables; post updates both, and clear
 * resets both together.
 */
#include "engine/Notice.hpp"

namespace engine {

namespace {
std::string latestLine;
std::uint64_t posts = 0;
}  // namespace

void Notice::post(std::string_view line) {
    latestLine = line;
    ++posts;
}

const std::string& Notice::latest() { return latestLine; }

std::uint64_t Notice::serial() { return posts; }

void Notice::clear() {
    latestLine.clear();
    posts = 0;
}

}  // namespace engine
