#include "engine/AudioSource.hpp"

#include <algorithm>

#include "engine/detail/AudioMixer.hpp"

namespace engine {

namespace {

int mixVolume(float volume) { return static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

AudioSource::AudioSource() { detail::audioMixer().sources.push_back(this); }

AudioSource::~AudioSource() {
    auto& m = detail::audioMixer();
    stop();
    if (channel_ >= 0) m.giveChannel(channel_);
    m.sources.erase(std::remove(m.sources.begin(), m.sources.end(), this), m.sources.end());
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    stop();
    clip_ = std::move(clip);
}

bool AudioSource::holdsStream() const { return detail::audioMixer().streamHolder == this; }

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (holdsStream()) {
        Mix_VolumeMusic(mixVolume(volume_));
    } else if (channel_ >= 0) {
        Mix_Volume(channel_, mixVolume(volume_));
    }
}

void AudioSource::play() {
    if (!clip_) return;
    auto& m = detail::audioMixer();
    // Dropping the older half at once keeps the cost per start constant.
    if (m.started.size() >= 2 * Audio::STARTED_KEPT)
        m.started.erase(m.started.begin(), m.started.end() - Audio::STARTED_KEPT);
    m.started.push_back(clip_->path());
    playing_ = true;
    playingLoop_ = loop_;
    elapsed_ = 0;
    onDevice_ = false;
    if (!m.deviceOpen() || !clip_->chunk_) return;
    if (Mix_Music* music = clip_->chunk_->music) {
        m.streamHolder = this;
        Mix_VolumeMusic(mixVolume(volume_));
        // The mixer counts plays, not repeats: 1 plays the clip once.
        onDevice_ = Mix_PlayMusic(music, loop_ ? -1 : 1) == 0;
        return;
    }
    if (channel_ < 0) channel_ = m.takeChannel();
    Mix_Volume(channel_, mixVolume(volume_));
    onDevice_ = Mix_PlayChannel(channel_, clip_->chunk_->chunk, loop_ ? -1 : 0) == channel_;
}

void AudioSource::stop() {
    if (holdsStream()) {
        Mix_HaltMusic();
        detail::audioMixer().streamHolder = nullptr;
    } else if (onDevice_ && !isStreamed()) {
        Mix_HaltChannel(channel_);
    }
    playing_ = false;
    onDevice_ = false;
}

bool AudioSource::isStreamed() const { return clip_ && clip_->chunk_ && clip_->chunk_->music; }

bool AudioSource::isPlaying() const {
    // Without the mixer, advance() ends one-shots.
    if (!playing_ || !onDevice_) return playing_;
    if (isStreamed()) return holdsStream() && Mix_PlayingMusic() != 0;
    return Mix_Playing(channel_) != 0;
}

void AudioSource::advance(double seconds) {
    if (!playing_ || onDevice_) return;
    elapsed_ += seconds;
    if (!playingLoop_ && elapsed_ >= clip_->duration()) playing_ = false;
}

void AudioSource::releaseChannel() {
    stop();
    channel_ = -1;
}

}  // namespace engine
