#pragma once
// Engine-internal: the state behind Audio and AudioSource, and the only
// place the mixer library's types appear. Game code includes Audio.hpp and
// AudioSource.hpp instead.
#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.hpp"

namespace engine {
class AudioSource;
}

namespace engine::detail {

struct ClipChunk {
    Mix_Chunk* chunk = nullptr;
    explicit ClipChunk(Mix_Chunk* c) : chunk(c) {}
    ~ClipChunk() { Mix_FreeChunk(chunk); }
    ClipChunk(const ClipChunk&) = delete;
    ClipChunk& operator=(const ClipChunk&) = delete;
};

struct AudioMixer {
    Audio::Backend backend = Audio::Backend::Silent;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
    std::vector<std::string> started;
    std::vector<AudioSource*> sources;
    std::vector<int> freeChannels;
    int channelCount = 0;

    bool deviceOpen() const { return backend == Audio::Backend::Device; }
    // Decodes for the open device (a mixer chunk) or, silently, only for the length.
    std::shared_ptr<AudioClip> decode(std::string_view path,
                                      const std::filesystem::path& file) const;
    int takeChannel();
    void giveChannel(int channel);
};

AudioMixer& audioMixer();

}  // namespace engine::detail
