#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/AudioClip.hpp"
#include "engine/AudioSource.hpp"
#include "engine/Component.hpp"
#include "engine/World.hpp"

namespace quorvex {

// Plays every sound effect, in turn through a small pool of sources, and the
// one music track with its fades. Made in the first scene and kept across
// scene loads; everything else reaches it through `instance`. Counts rendered
// frames, so fades go on while the game is paused.
class SoundManager : public engine::Component {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    static constexpr std::string_view TEMPLATE = "sound_manager";
    static constexpr std::string_view MUSIC_PATH = "music/endless_platformer_mas";
    static constexpr std::size_t POOL_SIZE = 7;      // effects that can sound together
    static constexpr std::int32_t REPEAT_GUARD = 8;  // frames before the same clip may start again
    static constexpr float MUSIC_VOLUME = 0.85f;     // full music volume, a fade in's target
    static constexpr float FADE_OUT_STEP = 0.02f;    // volume per frame: 43 frames from full
    static constexpr float FADE_IN_STEP = 0.03f;     // volume per frame: 29 frames from silence
    // Frames the music takes to come back after an advert; the counter of
    // frames since one rests at AD_TIMER_CAP.
    static constexpr std::int32_t AD_RAMP = 20;
    static constexpr std::int32_t AD_TIMER_CAP = 1000;

    Clip lastSoundPlayed;
    std::int32_t lastSoundTimer = 0;  // frames since the last accepted playSound
    std::int32_t indexSound = 0;      // pool slot used next
    Clip musicAudioClip;
    std::array<engine::AudioSource, POOL_SIZE> audioSources;
    engine::AudioSource musicAudioSource;
    float musicCurrentVolume = MUSIC_VOLUME;  // before advert silencing
    bool musicFadingOut = false;
    bool musicFadingIn = false;
    bool musicIsPlaying = false;
    // 1 when on; set from the player's settings.
    std::int32_t musicEnabled = 0;
    std::int32_t sfxEnabled = 0;
    std::int32_t adLastDisplayedTimer = 0;  // frames since an advert was on screen

    // The one live sound manager; empty once its object is gone.
    static inline engine::Ref<SoundManager> instance;

    void onCreate() override;
    void update() override;

    // Dropped while effects are off, and for the clip that was accepted less
    // than REPEAT_GUARD frames ago (a different clip in between lifts that).
    void playSound(const Clip& clip, float v, bool loop);
    void stopSound(const Clip& clip);
    // Starts the track looping unless music is off or already counts as playing.
    void playMusic(const Clip& music, float v);
    void fadeOutMusic();
    void fadeInMusic();

private:
    void runFades();
    void rampAfterAdvert();
};

}  // namespace quorvex
