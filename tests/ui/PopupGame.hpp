#pragma once
#include "engine/Templates.hpp"
#include "game/GameFixture.hpp"
#include "ui/InGamePopup.hpp"

namespace quorvex::test {

// The headless game with its popup, built from the game's own templates only
// (other tests of this program add stand-in panels).
class PopupGame : public GameFixture {
protected:
    static constexpr int ARRIVED = 40;  // frames after opening by which the popup has arrived

    void SetUp() override {
        engine::Templates::clear();
        GameFixture::SetUp();
    }

    InGamePopup& popup() { return *dynamic_cast<InGamePopup*>(controller().popup.get()); }
};

}  // namespace quorvex::test
