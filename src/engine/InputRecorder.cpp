/*
 * Builds a text script in memory, one line per event starting with its frame number, and writes it
 * out on save. Lines stay in call order.
 */
#include "engine/InputRecorder.hpp"

#include <cmath>
#include <fstream>

namespace engine {

void InputRecorder::key(std::uint64_t frame, Key key) {
    // Left on frame 120 becomes "120 left". There is no release line, because InputScript lets go
    // of the key by itself.
    script_ += std::to_string(frame) + " " + std::string(Input::keyName(key)) + "\n";
}

void InputRecorder::pointer(std::uint64_t frame, std::string_view action, Vec2 at) {
    // Device pointers report whole pixels; keep them whole so the script reads cleanly.
    script_ += std::to_string(frame) + " pointer " + std::string(action) + " " +
               std::to_string(std::lround(at.x)) + " " + std::to_string(std::lround(at.y)) + "\n";
}

void InputRecorder::text(std::uint64_t frame, std::string_view typed) {
    script_ += std::to_string(frame) + " text " + std::string(typed) + "\n";
}

bool InputRecorder::save(const std::filesystem::path& file) const {
    // Binary mode keeps the line ends as "\n" on every platform.
    std::ofstream out(file, std::ios::binary);
    out << script_;
    return static_cast<bool>(out);
}

}  // namespace engine
