/*
 * Plays a picture sequence on a fixed-step counter and then asks the transition for the title
 * scene. onCreate loads the pictures and clips and applies the sound switches, so fixedUpdate only
 * has to index and play. runningTimer drives the animation until finishedTimer becomes 1, after
 * which only the hold is counted.
 */
#include "scenes/ZandovoIntro.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/Audio.hpp"
#include "engine/Camera.hpp"
#include "engine/GameObject.hpp"
#include "engine/Input.hpp"
#include "engine/Renderer.hpp"
#include "engine/Settings.hpp"
#include "engine/SpriteRenderer.hpp"
#include "game/GameController.hpp"
#include "game/ProgressKeys.hpp"
#include "game/SceneFader.hpp"
#include "scenes/TransitionController.hpp"
#include "services/GameServices.hpp"
#include "services/SoundManager.hpp"

namespace quorvex {

ZandovoIntro::ZandovoIntro(engine::Ref<TransitionController> transition)
    : transition(std::move(transition)) {}

// File numbers start at 1 and have four digits, so the last index, 117, gives "0118".
std::string ZandovoIntro::framePath(std::int32_t i) {
    char number[16];
    std::snprintf(number, sizeof number, "%04d", static_cast<int>(i + 1));
    return std::string(FRAME_PREFIX) + number;
}

void ZandovoIntro::readSoundSettings(SoundManager& sound) {
    using K = ProgressKeys;
    // Asking hasKey first keeps a stored 0, which means off, apart from a switch that was never
    // stored.
    sound.musicEnabled = engine::Settings::hasKey(K::MUSIC_ON)
                             ? engine::Settings::getInt(K::MUSIC_ON)
                             : K::SOUND_SWITCH_DEFAULT;
    sound.sfxEnabled = engine::Settings::hasKey(K::SFX_ON) ? engine::Settings::getInt(K::SFX_ON)
                                                           : K::SOUND_SWITCH_DEFAULT;
}

void ZandovoIntro::onCreate() {
    if (engine::Camera* camera = engine::Camera::main()) {
        const engine::Vec2 screen = engine::Renderer::screenSize();
        camera->orthographicSize = GameController::viewHalfHeight(screen.x, screen.y);
    }
    for (std::int32_t i = 0; i < nImages; ++i)
        sprites[static_cast<std::size_t>(i)] = engine::Resources::sprite(framePath(i));
    zandovoAudioClip = engine::Audio::clip(JINGLE_PATH);
    hitFloorAudioClip = engine::Audio::clip(THUD_PATH);
    if (SoundManager* sound = SoundManager::instance.get()) readSoundSettings(*sound);
    GameServices::SignIn();
    GameServices::StartGoogleAnalytics(GameServices::trackingId());
}

void ZandovoIntro::fixedUpdate() {
    if (engine::Input::pointerDown()) {
        leave();
        return;
    }
    // The hold counts from 1, so LEAVE_AT is reached 11 steps after the last picture. Further
    // steps call leave again, which repeats the same request without resetting the fade's opacity.
    if (finishedTimer >= 1) {
        ++finishedTimer;
        if (finishedTimer >= LEAVE_AT) leave();
        return;
    }
    // Steps 0 and 1 show picture 0, and steps 234 and 235 show picture 117. Step 236 would index
    // past the array, but finishedTimer is set by then and the branch above returns first.
    if (auto* display = gameObject().get<engine::SpriteRenderer>())
        display->setSprite(sprites[static_cast<std::size_t>(runningTimer / 2)]);
    // Thuds compare the count before the increment, the jingle and the end the count after it: the
    // jingle starts in the call that shows step 179.
    const std::int32_t old = runningTimer++;
    if (std::find(THUD_STEPS.begin(), THUD_STEPS.end(), old) != THUD_STEPS.end())
        play(hitFloorAudioClip, THUD_VOLUME);
    if (runningTimer == JINGLE_STEP) play(zandovoAudioClip, JINGLE_VOLUME);
    if (runningTimer == END_STEP) finishedTimer = 1;
}

// Without a transition nothing happens and the last picture stays.
void ZandovoIntro::leave() {
    if (transition) transition->fadeIn(SceneFader::TITLE);
}

void ZandovoIntro::play(const Clip& clip, float volume) const {
    if (SoundManager* sound = SoundManager::instance.get()) sound->playSound(clip, volume, false);
}

}  // namespace quorvex
