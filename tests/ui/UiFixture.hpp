#pragma once
#include <algorithm>
#include <string>
#include <string_view>

#include "PointerDriver.hpp"
#include "engine/Audio.hpp"
#include "engine/Camera.hpp"
#include "engine/Input.hpp"
#include "engine/Templates.hpp"
#include "scenes/SceneFixture.hpp"
#include "services/SoundManager.hpp"
#include "ui/Templates.hpp"

namespace testing_support {

// The scene fixture with a camera at the origin looking at the 640 by 960
// reference screen (192 screen pixels per unit), a sound manager with effects
// on, and the pointer driven between frames.
struct UiFixture : SceneFixture, PointerDriver<UiFixture> {
    static constexpr float screenPixelsPerUnit = 192;
    engine::GameObject* view = nullptr;

    void SetUp() override {
        SceneFixture::SetUp();
        quorvex::registerUiTemplates();
        view = &world.create("Main Camera");
        view->setLocalPosition({0, 0, -10});
        view->add<engine::Camera>().orthographicSize = 2.5f;
        auto* sound = engine::Templates::instantiate(quorvex::SoundManager::TEMPLATE);
        sound->get<quorvex::SoundManager>()->sfxEnabled = 1;
        engine::Audio::clearStartedClips();
    }
    void idle() {
        inputFrame([] {});
    }
    template <class F>
    void inputFrame(F feed) {
        engine::Input::beginFrame();
        feed();
        frame();
    }

    // The volume of the effect the sound manager started last.
    static float lastEffectVolume() {
        const auto& sound = *quorvex::SoundManager::instance;
        const std::size_t n = sound.audioSources.size();
        return sound.audioSources[(sound.indexSound + n - 1) % n].volume();
    }

    static long started(std::string_view path) {
        const auto& clips = engine::Audio::startedClips();
        return std::count(clips.begin(), clips.end(), std::string(path));
    }
};

}  // namespace testing_support
