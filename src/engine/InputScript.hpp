#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input.hpp"

namespace engine {

// Scripted input, one event per line:
//   FRAME KEY                      a key press in that rendered frame (released the next frame)
//   FRAME pointer down|move|up X Y screen pixels, origin bottom-left, y up
//   FRAME text STRING              typed text (the rest of the line)
// '#' starts a comment. Frames count from 0 at program start.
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
