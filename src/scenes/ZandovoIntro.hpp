#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/AudioClip.hpp"
#include "engine/Component.hpp"
#include "engine/Resources.hpp"
#include "engine/World.hpp"

namespace quorvex {

class SoundManager;
class TransitionController;

// The maker's animated logo the program opens with: 118 pictures, two steps
// each, three landing thuds and the jingle, the last picture held a moment,
// then the fade to the title screen. Any press skips to that fade. It also
// reads the player's sound switches and starts the platform's services.
class ZandovoIntro : public engine::Component {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    static constexpr std::int32_t nImages = 118;
    static constexpr std::string_view FRAME_PREFIX = "zandovo_intro/intro";
    static constexpr std::string_view JINGLE_PATH = "sfx/zandovo_sound";
    static constexpr std::string_view THUD_PATH = "sfx/land3";
    static constexpr float THUD_VOLUME = 0.4f;
    static constexpr float JINGLE_VOLUME = 1;
    // Steps after which a letter lands; the jingle starts at JINGLE_STEP.
    static constexpr std::array<std::int32_t, 3> THUD_STEPS{31, 59, 131};
    static constexpr std::int32_t JINGLE_STEP = 180;
    static constexpr std::int32_t END_STEP = 236;
    // Value of finishedTimer from which the fade to the title is asked for.
    static constexpr std::int32_t LEAVE_AT = 12;

    Clip zandovoAudioClip;
    Clip hitFloorAudioClip;
    engine::Ref<TransitionController> transition;
    std::array<const engine::Sprite*, nImages> sprites{};
    std::int32_t runningTimer = 0;   // steps into the animation
    std::int32_t finishedTimer = 0;  // steps since it ended; 0 while it runs

    explicit ZandovoIntro(engine::Ref<TransitionController> transition);

    void onCreate() override;
    void fixedUpdate() override;

    // "zandovo_intro/intro0001" for i = 0.
    static std::string framePath(std::int32_t i);
    // The player's switches, on while never stored.
    static void readSoundSettings(SoundManager& sound);

private:
    void leave();
    void play(const Clip& clip, float volume) const;
};

}  // namespace quorvex
