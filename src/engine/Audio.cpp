/*
 * Keeps one mixer for the whole program and puts the public audio calls in front of it. A request
 * for a clip looks in the cache, then finds the file, and yields either an open music stream or a
 * clip that knows only its length until load() decodes it. Without a sound device the same calls
 * work on lengths alone, so sources can still be moved through time. init() must come before a
 * device is used, and shutdown() returns everything to the silent state.
 */
#include "engine/Audio.hpp"

#include <vorbis/vorbisfile.h>

#include <optional>

#include "engine/AudioSource.hpp"
#include "engine/Log.hpp"
#include "engine/Resources.hpp"
#include "engine/detail/AudioMixer.hpp"

namespace engine {

namespace {

constexpr int kDeviceRate = 44100;   // Hz, the rate every generated clip has
constexpr int kDeviceChannels = 2;   // stereo out; the mono clips play centred
constexpr int kDeviceBuffer = 1024;  // samples per mix, about 23 ms of latency

// The sample size comes in bits, hence the division by 8. At 44100 Hz, 16 bits and 2 channels a
// second takes 176400 bytes, so 352800 bytes last 2 s; a header that gives a rate of zero yields 0
// instead of a division by zero.
double secondsOf(Uint32 bytes, int freq, SDL_AudioFormat format, int channels) {
    const double bytesPerSecond =
        static_cast<double>(freq) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    return bytesPerSecond > 0 ? bytes / bytesPerSecond : 0;
}

// Without a device only a clip's length matters, which the file's header gives.
std::optional<double> secondsInFile(const std::filesystem::path& file) {
    if (file.extension() == ".ogg") {
        OggVorbis_File ogg;
        if (ov_fopen(file.c_str(), &ogg) != 0) return std::nullopt;
        // The -1 asks for the length of the whole file; a negative answer is an error code, which
        // becomes an empty result below.
        const double seconds = ov_time_total(&ogg, -1);
        ov_clear(&ogg);
        return seconds >= 0 ? std::optional(seconds) : std::nullopt;
    }
    SDL_AudioSpec header;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    // SDL reads all the samples here, but only their byte count is used, so they are freed at
    // once.
    if (!SDL_LoadWAV(file.c_str(), &header, &data, &bytes)) return std::nullopt;
    SDL_FreeWAV(data);
    return secondsOf(bytes, header.freq, header.format, header.channels);
}

}  // namespace

namespace detail {

AudioMixer& audioMixer() {
    static AudioMixer mixer;
    return mixer;
}

std::shared_ptr<AudioClip> AudioMixer::decode(std::string_view path,
                                              const std::filesystem::path& file,
                                              bool streamed) const {
    // Only a stream with a device takes this way; without one it is measured like an effect and
    // holds no music.
    if (deviceOpen() && streamed) {
        Mix_Music* music = Mix_LoadMUS(file.c_str());
        if (!music) return nullptr;
        return std::shared_ptr<AudioClip>(new AudioClip(std::string(path), Mix_MusicDuration(music),
                                                        std::make_unique<ClipChunk>(music)));
    }
    // An effect is decoded at the device's format when it first plays
    // (load): most are not heard at all in the first seconds of a run, and
    // some never, so start-up neither waits for them nor holds them.
    const auto seconds = secondsInFile(file);
    if (!seconds) return nullptr;
    auto clip = std::shared_ptr<AudioClip>(new AudioClip(std::string(path), *seconds, nullptr));
    // Remembered only with a device: an empty file_ is what tells load() that there is nothing to
    // decode.
    if (deviceOpen()) clip->file_ = file;
    return clip;
}

// May be called before each play: it returns at once when the clip is already decoded, when it has
// no file or when there is no device.
void AudioMixer::load(AudioClip& clip) const {
    if (!deviceOpen() || clip.chunk_ || clip.file_.empty()) return;
    Mix_Chunk* chunk = Mix_LoadWAV(clip.file_.c_str());
    if (!chunk) {
        Log::write("cannot decode audio clip " + clip.path_ + ": " + Mix_GetError());
        clip.file_.clear();  // said once; the clip stays silent
        return;
    }
    clip.chunk_ = std::make_unique<ClipChunk>(chunk);
}

std::shared_ptr<AudioClip> AudioMixer::find(std::string_view path, bool streamed) {
    // The first successful request for a path decides whether it is streamed; later ones get that
    // same clip whatever they ask for. Failures are not stored, so a missing clip is looked for
    // and logged again at the next request.
    if (const auto it = clips.find(path); it != clips.end()) return it->second;
    const auto file = Resources::find(path, {".wav", ".ogg"});
    if (!file) {
        Log::write("missing audio clip " + std::string(path));
        return nullptr;
    }
    auto clip = decode(path, *file, streamed);
    if (!clip) {
        Log::write("cannot decode audio clip " + std::string(path) + ": " + SDL_GetError());
        return nullptr;
    }
    clips.emplace(std::string(path), clip);
    return clip;
}

void AudioMixer::recordStart(std::string_view path) {
    const auto it = clips.find(path);
    if (it == clips.end()) return;
    if (started.size() >= startedKept) started.erase(started.begin());
    // The list holds views, so it takes the key stored in `clips` and not `path`, whose text may
    // be gone after the call.
    started.push_back(it->first);
}

// Prefers a channel that was given back; otherwise it adds one, whose number is the old count:
// with 3 channels in use the mixer grows to 4 and the new one is 3.
int AudioMixer::takeChannel() {
    if (!freeChannels.empty()) {
        const int channel = freeChannels.back();
        freeChannels.pop_back();
        return channel;
    }
    channelCount = Mix_AllocateChannels(channelCount + 1);
    return channelCount - 1;
}

void AudioMixer::giveChannel(int channel) {
    // Halted first, so that the next source to take this channel does not find the old sound
    // playing on it.
    Mix_HaltChannel(channel);
    freeChannels.push_back(channel);
}

}  // namespace detail

// Starts from a full shutdown, so it can be called again to change the backend. The backend turns
// to Device only in the last line, so a failure on the way leaves the engine silent but usable.
void Audio::init(Backend backend) {
    shutdown();
    detail::audioMixer().started.reserve(detail::AudioMixer::startedKept);
    if (backend != Backend::Device) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::write(std::string("no sound device, playing silently: ") + SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(kDeviceRate, AUDIO_S16SYS, kDeviceChannels, kDeviceBuffer) != 0) {
        Log::write(std::string("no sound device, playing silently: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // Channels are handed out one per source, from zero.
    Mix_AllocateChannels(0);
    detail::audioMixer().backend = Backend::Device;
}

void Audio::shutdown() {
    auto& m = detail::audioMixer();
    // Sources let go of their channels while the mixer is still open; the numbers then left in the
    // free list mean nothing to the next device and are dropped.
    for (AudioSource* source : m.sources) source->releaseChannel();
    m.freeChannels.clear();
    m.channelCount = 0;
    m.streamHolder = nullptr;
    // Chunks go before the device does; clips still held elsewhere keep their path and length.
    for (auto& [path, clip] : m.clips) {
        clip->chunk_.reset();
        clip->file_.clear();
    }
    // The started list views the keys of this map, so the two are emptied together.
    m.clips.clear();
    m.started.clear();
    // Asked before the backend is set to Silent below, since only an opened device has anything to
    // close.
    if (m.deviceOpen()) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    m.backend = Backend::Silent;
}

Audio::Backend Audio::backend() { return detail::audioMixer().backend; }

std::shared_ptr<AudioClip> Audio::clip(std::string_view path) {
    return detail::audioMixer().find(path, false);
}

std::shared_ptr<AudioClip> Audio::stream(std::string_view path) {
    return detail::audioMixer().find(path, true);
}

void Audio::advance(double seconds) {
    for (AudioSource* source : detail::audioMixer().sources) source->advance(seconds);
}

// The views last only until shutdown() empties the clips; copy the names to keep them longer.
const std::vector<std::string_view>& Audio::startedClips() { return detail::audioMixer().started; }

void Audio::clearStartedClips() { detail::audioMixer().started.clear(); }

}  // namespace engine
