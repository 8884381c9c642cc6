/*
 * Turns script text into a list of events sorted by frame, then replays them into Input one frame
 * at a time. parse drops a faulty line with an error and carries on, so a script can be partly
 * usable. apply moves a cursor forward only, so frames must be passed in ascending order.
 */
#include "engine/InputScript.hpp"

#include <algorithm>
#include <iterator>
#include <sstream>
#include <string_view>

#include "engine/Text.hpp"

namespace engine {

namespace {

// A script's pointer events: the word that names each, and what it does.
struct PointerAction {
    // Both directions use this table: parse looks up a row by word to get the type, and apply
    // looks it up by type to get the function to call.
    std::string_view word;
    InputScript::Event::Type type;
    void (*apply)(Vec2 at);
};
constexpr PointerAction POINTER_ACTIONS[] = {
    {"down", InputScript::Event::Type::PointerDown, &Input::pointerPress},
    {"move", InputScript::Event::Type::PointerMove, &Input::pointerMove},
    {"up", InputScript::Event::Type::PointerUp, &Input::pointerRelease},
};

}  // namespace

InputScript InputScript::parse(std::string_view text, std::string_view sourceName,
                               std::vector<std::string>& errors) {
    InputScript script;
    std::istringstream lines{std::string(text)};
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        auto fail = [&](const char* what) {
            errors.push_back(std::string(sourceName) + ":" + std::to_string(lineNumber) + ": " +
                             what);
        };
        // Typed text may contain '#', so only cut comments outside it.
        std::istringstream in(line);
        std::string first;
        if (!(in >> first) || first[0] == '#') continue;
        Event e;
        if (const auto frame = parseNumber<std::uint64_t>(first)) {
            e.frame = *frame;
        } else {
            fail("bad frame number");
            continue;
        }
        std::string word;
        if (!(in >> word)) {
            fail("missing event");
            continue;
        }
        if (word == "text") {
            std::string rest;
            std::getline(in, rest);
            // Only the single separating space goes; further spaces are part of what is typed, so
            // two spaces before "hi" give " hi".
            if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
            e.type = Event::Type::Text;
            e.text = rest;
        } else if (word == "pointer") {
            std::string action;
            in >> action >> e.at.x >> e.at.y;
            // One test covers a missing action and a missing or malformed coordinate, as a failed
            // read makes the later ones fail too.
            if (in.fail()) {
                fail("bad pointer event");
                continue;
            }
            const auto* named = std::ranges::find(POINTER_ACTIONS, action, &PointerAction::word);
            if (named == std::end(POINTER_ACTIONS)) {
                fail("pointer action must be down, move or up");
                continue;
            }
            e.type = named->type;
        } else if (auto key = Input::keyByName(word)) {
            e.type = Event::Type::Key;
            e.key = *key;
        } else {
            fail("unknown event");
            continue;
        }
        if (e.type != Event::Type::Text) {
            std::string extra;
            // A trailing comment is allowed after key and pointer events: "30 left # go" passes,
            // "30 left right" is an error.
            if (in >> extra && extra[0] != '#') {
                fail("unexpected text after event");
                continue;
            }
        }
        script.events_.push_back(std::move(e));
    }
    // apply's cursor relies on ascending frames. Stability keeps events of one frame in written
    // order, so a pointer down followed by an up doesn't get swapped.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return script;
}

void InputScript::apply(std::uint64_t frame) {
    // Keys pressed by the previous call are released first. Input raises an edge only for a key
    // that isn't held, so the same key scripted on frames 10 and 11 counts as two presses. After
    // the last event, one more call is needed to release its key, although finished() is already
    // true.
    for (Key k : releaseNextFrame_) Input::releaseKey(k);
    releaseNextFrame_.clear();
    while (next_ < events_.size() && events_[next_].frame < frame) ++next_;
    // Events of frames that were passed over are dropped by the loop above: after apply(5),
    // apply(8) skips those of 6 and 7.
    for (; next_ < events_.size() && events_[next_].frame == frame; ++next_) {
        const Event& e = events_[next_];
        switch (e.type) {
            case Event::Type::Key:
                Input::pressKey(e.key);
                releaseNextFrame_.push_back(e.key);
                break;
            case Event::Type::PointerDown:
            case Event::Type::PointerMove:
            case Event::Type::PointerUp:
                // The lookup can't miss, since each pointer type has a row in the table.
                std::ranges::find(POINTER_ACTIONS, e.type, &PointerAction::type)->apply(e.at);
                break;
            case Event::Type::Text:
                Input::addText(e.text);
                break;
        }
    }
}

}  // namespace engine
