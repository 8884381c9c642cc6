#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

namespace detail {
struct ClipChunk;
struct AudioMixer;
}  // namespace detail

// A decoded sound, shared by every source that plays it. Made by Audio::clip;
// it stays readable (path, duration) after Audio::shutdown, but no longer plays.
class AudioClip {
public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& path() const { return path_; }  // the resource path it was asked by
    double duration() const { return duration_; }      // seconds

private:
    friend class Audio;
    friend class AudioSource;
    friend struct detail::AudioMixer;
    AudioClip(std::string path, double duration, std::unique_ptr<detail::ClipChunk> chunk);

    std::string path_;
    double duration_;
    std::unique_ptr<detail::ClipChunk> chunk_;  // null without a sound device, or not played yet
    std::filesystem::path file_;                // to decode from at the first play on the device
};

}  // namespace engine
