/*
 * Plays sound effects through a rotating pool of sources and one music track through a source of
 * its own. Callers only set fade flags; update() then moves the volume frame by frame, first for
 * fades and then for adverts. musicCurrentVolume is the level the music should have, which the
 * advert step can scale down at the source without losing it.
 */
#include "services/SoundManager.hpp"

#include "engine/Audio.hpp"
#include "engine/GameObject.hpp"
#include "engine/Log.hpp"
#include "services/PlatformBridge.hpp"

namespace quorvex {

void SoundManager::onCreate() {
    // A scene that carries its own sound manager defers to the one kept alive.
    if (instance) {
        engine::World::instance().destroy(gameObject());
        return;
    }
    instance.reset(this);
    musicAudioClip = engine::Audio::stream(MUSIC_PATH);
    gameObject().setSurvivesSceneLoad(true);
}

void SoundManager::playSound(const Clip& clip, float v, bool loop) {
    if (sfxEnabled == 0) return;
    // The timer counts frames since the last sound started, so the same clip asked for again
    // within REPEAT_GUARD frames is dropped, while another clip plays at once.
    if (clip == lastSoundPlayed && lastSoundTimer < REPEAT_GUARD) return;
    engine::AudioSource& source = audioSources[static_cast<std::size_t>(indexSound)];
    source.setVolume(v);
    source.setClip(clip);
    source.setLoop(loop);
    source.play();
    lastSoundPlayed = clip;
    lastSoundTimer = 0;
    // The pool is used in turn, so a sound still playing when its source comes round again is
    // replaced.
    indexSound = (indexSound + 1) % static_cast<std::int32_t>(POOL_SIZE);
}

void SoundManager::stopSound(const Clip& clip) {
    for (engine::AudioSource& source : audioSources) {
        if (source.clip() == clip) source.stop();
    }
}

void SoundManager::playMusic(const Clip& music, float v) {
    if (musicEnabled == 0 || musicIsPlaying) return;
    engine::Log::write("play music");
    musicCurrentVolume = v;
    musicAudioSource.setClip(music);
    musicAudioSource.setVolume(v);
    musicAudioSource.setLoop(true);
    musicAudioSource.play();
    musicIsPlaying = true;
}

void SoundManager::fadeOutMusic() {
    if (musicEnabled != 0 && musicIsPlaying && !musicFadingOut) musicFadingOut = true;
}

// Only raises the volume again: the source still has to be running from an earlier playMusic().
void SoundManager::fadeInMusic() {
    if (musicEnabled != 0 && !musicIsPlaying && !musicFadingIn) musicFadingIn = true;
}

void SoundManager::update() {
    if (instance.get() != this) return;  // a deferring duplicate, about to go
    ++lastSoundTimer;
    runFades();
    rampAfterAdvert();
}

void SoundManager::runFades() {
    // A fade-out asked for during a fade-in wins, because it is handled first and clears the other
    // flag.
    if (musicFadingOut) {
        musicFadingIn = false;
        musicCurrentVolume -= FADE_OUT_STEP;
        if (musicCurrentVolume <= 0) {
            // The source plays on silently; a later playMusic restarts the track.
            musicCurrentVolume = 0;
            musicFadingOut = false;
            musicIsPlaying = false;
        }
        musicAudioSource.setVolume(musicCurrentVolume);
    }
    if (musicFadingIn) {
        musicFadingOut = false;
        musicIsPlaying = true;
        musicCurrentVolume += FADE_IN_STEP;
        if (musicCurrentVolume >= MUSIC_VOLUME) {
            musicCurrentVolume = MUSIC_VOLUME;
            musicFadingIn = false;
        }
        musicAudioSource.setVolume(musicCurrentVolume);
    }
}

// Has to follow runFades(), whose volume it overrides: during an advert a fade moves
// musicCurrentVolume on, but the source stays silent.
void SoundManager::rampAfterAdvert() {
    if (PlatformBridge::RewardedAdIsDisplayed) {
        adLastDisplayedTimer = 0;
        musicAudioSource.setVolume(0);
        return;
    }
    // Counts the frames since the advert closed and stays at the cap, so the counter cannot
    // overflow in a long game.
    adLastDisplayedTimer =
        adLastDisplayedTimer >= AD_TIMER_CAP - 1 ? AD_TIMER_CAP : adLastDisplayedTimer + 1;
    // Halfway through AD_RAMP the music is at half its level, and at AD_RAMP it is at full level.
    // Later frames leave the volume to the fades.
    if (adLastDisplayedTimer <= AD_RAMP) {
        musicAudioSource.setVolume(musicCurrentVolume * static_cast<float>(adLastDisplayedTimer) /
                                   AD_RAMP);
    }
}

}  // namespace quorvex
