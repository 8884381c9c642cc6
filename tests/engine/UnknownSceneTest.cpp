// Asking for a scene nobody registered is one log line; the current scene
// goes on as if nothing was asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/GameObject.hpp"
#include "engine/Log.hpp"
#include "engine/Scenes.hpp"
#include "engine/World.hpp"

namespace {

TEST(UnknownScene, EveryWayOfLoadingItLogsOnceAndKeepsTheCurrentScene) {
    const struct {
        const char* how;
        std::function<void()> ask;
    } ways[] = {
        {"load", [] { engine::Scenes::load("nowhere"); }},
        {"loadInBackground", [] { engine::Scenes::loadInBackground("nowhere"); }},
        {"loadNow", [] { engine::Scenes::loadNow("nowhere"); }},
    };
    engine::Log::setEcho(false);
    engine::World& world = engine::World::instance();
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        // Each way starts from an empty world and a cleared registry, so nothing left by the way
        // before can satisfy these checks.
        world.clear();
        engine::Scenes::reset();
        engine::Scenes::add("here", [&] { world.create("from here"); });
        engine::Scenes::loadNow("here");
        // The Ref turns false once its object is destroyed, so it would catch a scene torn down
        // and built again under the same name.
        const engine::Ref<engine::GameObject> object(world.roots().back());
        // Capturing starts after "here" has loaded, so the count covers the request and the frames
        // after it.
        engine::Log::Capture log;
        way.ask();
        EXPECT_FALSE(engine::Scenes::isLoading());
        // Ten frame ends give a postponed switch or a repeated log line the chance to show.
        for (int frame = 0; frame < 10; ++frame) engine::Scenes::endOfFrame();
        EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "missing scene nowhere"), 1);
        EXPECT_EQ(engine::Scenes::current(), "here");
        EXPECT_TRUE(object);
    }
    world.clear();
    engine::Scenes::reset();
}

}  // namespace
