#pragma once
#include <filesystem>
#include <string>

#include "TempDir.hpp"
#include "engine/Settings.hpp"
#include "game/GameController.hpp"
#include "game/Persistent.hpp"
#include "services/Achievements.hpp"
#include "ui/InGamePopup.hpp"
#include "ui/UiFixture.hpp"

namespace testing_support {

// The interface fixture with the interface's templates, a run (Persistent)
// without a game scene, fresh progress, a settings store in a folder of its
// own and the game's popup under the view.
struct PanelFixture : UiFixture {
    quorvex::Persistent* run = nullptr;
    quorvex::InGamePopup* popup = nullptr;
    const TempDir temp{"quorvex-ui"};
    const std::filesystem::path dataDir = temp.path() / "data";

    void SetUp() override {
        UiFixture::SetUp();
        ASSERT_TRUE(engine::Settings::open(dataDir));
        quorvex::GameController::progress = {};
        quorvex::Achievements::clearReported();
        run = &world.create("persistent").add<quorvex::Persistent>();
        quorvex::Persistent::instance.reset(run);
        run->newBestAudioClip = engine::Audio::clip("sfx/newbest");
        popup = &quorvex::InGamePopup::create(*view);
    }
    // The child of `parent` with that name, or null.
    static engine::GameObject* child(const engine::GameObject& parent, std::string_view name) {
        for (engine::GameObject* c : parent.children())
            if (c->name() == name && !c->isDestroyed()) return c;
        return nullptr;
    }
};

}  // namespace testing_support
