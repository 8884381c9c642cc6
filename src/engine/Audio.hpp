#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AudioClip.hpp"

namespace engine {

// Sound playback by resource path. The Device backend plays through the
// sound card; the Silent backend keeps exactly the same state without one
// (headless runs and tests), timing one-shots by the frame time it is given.
class Audio {
public:
    enum class Backend { Device, Silent };

    // Device falls back to Silent, with one log line, when no device opens.
    static void init(Backend backend);
    // Stops every source and releases the device and every decoded clip.
    static void shutdown();
    static Backend backend();

    // A clip by resource path ("sfx/jump2" finds sfx/jump2.wav or .ogg),
    // decoded once and cached until shutdown. Null, with the log line
    // "missing audio clip <path>", when there is no such resource.
    static std::shared_ptr<AudioClip> clip(std::string_view path);
    // The same for a long clip (music): read from its file as it plays rather
    // than held decoded. One streamed clip sounds at a time; a source starting
    // another takes the stream over. The first request for a path, by either
    // call, decides how it is held.
    static std::shared_ptr<AudioClip> stream(std::string_view path);

    // Called once per rendered frame with the real frame time in seconds.
    static void advance(double seconds);

    // Paths of the clips started since init or the last clear, in order; of
    // a long session only the latest ones (at least STARTED_KEPT), so that
    // the record does not grow for as long as the game runs.
    static constexpr std::size_t STARTED_KEPT = 512;
    static const std::vector<std::string>& startedClips();
    static void clearStartedClips();
};

}  // namespace engine
