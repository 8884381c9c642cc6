#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input.hpp"

namespace engine {

// Scripted input: events by rendered frame, read from the text format of
// docs/input-scripts.md.
class InputScript {
public:
    struct Event {
        enum class Type { Key, PointerDown, PointerMove, PointerUp, Text } type = Type::Key;
        std::uint64_t frame = 0;
        Key key = Key::Space;
        Vec2 at;
        std::string text;
    };

    // Faulty lines are reported in `errors` ("name:line: what") and skipped.
    static InputScript parse(std::string_view text, std::string_view sourceName,
                             std::vector<std::string>& errors);

    // Feeds the events of `frame` into Input; call after Input::beginFrame().
    void apply(std::uint64_t frame);
    const std::vector<Event>& events() const { return events_; }
    bool finished() const { return next_ >= events_.size(); }

private:
    std::vector<Event> events_;  // sorted by frame, stable
    std::size_t next_ = 0;
    std::vector<Key> releaseNextFrame_;
};

}  // namespace engine
