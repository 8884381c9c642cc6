#pragma once
#include <memory>

#include "engine/AudioClip.hpp"

namespace engine {

// One playback voice: a clip, a volume and a loop flag. Each source has its
// own mixer channel, so sources never cut each other off (except streamed
// clips, which share the mixer's one stream); playing again restarts the
// source's own clip from the beginning.
class AudioSource {
public:
    AudioSource();
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    // A different clip stops what the source was playing.
    void setClip(std::shared_ptr<AudioClip> clip);
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }

    // 0..1 (clamped), applied at once, also while playing.
    void setVolume(float volume);
    float volume() const { return volume_; }

    // Takes effect at the next play().
    void setLoop(bool loop) { loop_ = loop; }
    bool loop() const { return loop_; }

    // Starts the clip from its beginning; without a clip, nothing happens.
    void play();
    void stop();
    // From play() until stop(), or for a one-shot until the clip has played
    // out; a looping source plays until stopped.
    bool isPlaying() const;

private:
    friend class Audio;
    void advance(double seconds);  // Silent backend: runs the one-shot clock
    void releaseChannel();         // the device is closing
    bool holdsStream() const;      // this source's clip is the one the music stream plays
    bool isStreamed() const;

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool playing_ = false;
    bool playingLoop_ = false;  // the loop flag the current playback started with
    bool onDevice_ = false;     // the current playback runs on the mixer, which times it
    double elapsed_ = 0;        // seconds since play(), for playbacks the mixer does not time
    int channel_ = -1;          // mixer channel, taken on the first play with a device
};

}  // namespace engine
