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
#include <string_view>
#include <vector>

#include "engine/Audio.hpp"

namespace engine {
class AudioSource;
}

namespace engine::detail {

// A clip's sound on the mixer: decoded whole (a chunk) or streamed from its
// file as it plays (music).
struct ClipChunk {
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
    explicit ClipChunk(Mix_Chunk* c) : chunk(c) {}
    explicit ClipChunk(Mix_Music* m) : music(m) {}
    ~ClipChunk() {
        if (chunk) Mix_FreeChunk(chunk);
        if (music) Mix_FreeMusic(music);
    }
    ClipChunk(const ClipChunk&) = delete;
    ClipChunk& operator=(const ClipChunk&) = delete;
};

struct AudioMixer {
    Audio::Backend backend = Audio::Backend::Silent;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
    // Views of the clip table's keys, so that playing allocates nothing; the
    // table outlives them (shutdown clears both). The oldest go past the cap.
    std::vector<std::string_view> started;
    static constexpr std::size_t startedKept = 1024;
    std::vector<AudioSource*> sources;
    std::vector<int> freeChannels;
    int channelCount = 0;
    // The mixer has one music stream; the source that last started a streamed
    // clip holds it.
    AudioSource* streamHolder = nullptr;

    bool deviceOpen() const { return backend == Audio::Backend::Device; }
    // Decodes (or opens for streaming) for the open device or, silently, only
    // for the length.
    std::shared_ptr<AudioClip> decode(std::string_view path, const std::filesystem::path& file,
                                      bool streamed) const;
    // A clip by resource path, cached; the first request for a path decides
    // whether it is decoded or streamed.
    std::shared_ptr<AudioClip> find(std::string_view path, bool streamed);
    // Decodes a clip made for the device that has not played yet.
    void load(AudioClip& clip) const;
    // Notes that the clip at `path` started, when it is one of the table's.
    void recordStart(std::string_view path);
    int takeChannel();
    void giveChannel(int channel);
};

AudioMixer& audioMixer();

}  // namespace engine::detail
