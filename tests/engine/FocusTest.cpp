/*
 * Drives focus changes by hand and reads the time scale: with no handler a loss sets it to 0 and a
 * return restores it, while an installed handler replaces that.
 */
#include <gtest/gtest.h>

#include "engine/App.hpp"
#include "engine/Time.hpp"

namespace {

TEST(FocusTest, LosingFocusPausesAndRegainingRestoresTheSpeed) {
    engine::App::setFocusHandler(nullptr);
    engine::Time::reset();
    engine::Time::setTimeScale(1.2f);
    engine::App::focusChanged(false);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    engine::App::focusChanged(false);  // a second loss must not forget the speed
    engine::App::focusChanged(true);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.2f);
}

TEST(FocusTest, AnInstalledHandlerDecidesInstead) {
    std::vector<bool> seen;
    engine::App::setFocusHandler([&](bool focused) { seen.push_back(focused); });
    engine::Time::reset();
    engine::App::focusChanged(false);
    engine::App::focusChanged(true);
    // The handler captures the local seen by reference, so it is removed before the test ends.
    engine::App::setFocusHandler(nullptr);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
