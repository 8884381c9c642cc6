#include "engine/AudioClip.hpp"

#include "engine/detail/AudioMixer.hpp"

namespace engine {

AudioClip::AudioClip(std::string path, double duration, std::unique_ptr<detail::ClipChunk> chunk)
    : path_(std::move(path)), duration_(duration), chunk_(std::move(chunk)) {}

AudioClip::~AudioClip() = default;

}  // namespace engine
