// The input-script and replay reader on any text, then played back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input.hpp"
#include "engine/InputScript.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> errors;
    engine::InputScript script = engine::InputScript::parse(
        std::string_view(reinterpret_cast<const char*>(data), size), "fuzz", errors);
    engine::Input::reset();
    const auto& events = script.events();
    // Replays the first frames that hold events, as the loop would.
    for (std::size_t i = 0; i < events.size() && i < 64; ++i) {
        engine::Input::beginFrame();
        script.apply(events[i].frame);
    }
    return 0;
}
