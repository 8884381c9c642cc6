// The score client's reply parser on any text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Log.hpp"
#include "services/HighScore.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::setEcho(false);
    const auto scores =
        quorvex::HighScore::ParseScoreData(std::string(reinterpret_cast<const char*>(data), size));
    if (!scores) return 0;
    // Every record kept came whole out of the reply.
    for (const auto& s : *scores)
        if (s.userName.size() > size) __builtin_trap();
    return 0;
}
