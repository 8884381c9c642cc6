#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/Input.hpp"
#include "engine/Vec.hpp"

namespace engine {

// Writes device input in the input-script format, so that playing it back
// with the same seed repeats the session.
class InputRecorder {
public:
    void key(std::uint64_t frame, Key key);
    void pointer(std::uint64_t frame, std::string_view action, Vec2 at);
    void text(std::uint64_t frame, std::string_view typed);
    const std::string& script() const { return script_; }
    bool save(const std::filesystem::path& file) const;

private:
    std::string script_ = "# recorded input\n";
};

}  // namespace engine
