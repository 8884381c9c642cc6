/*
 * Keeps the registered scene builders and at most one pending load in a single shared state.
 * load() and loadInBackground() only record a request, a later one replacing an earlier;
 * endOfFrame() counts it down and hands it to loadNow(), which destroys the roots that do not
 * survive and runs the builder.
 */
#include "engine/Scenes.hpp"

#include <map>

#include "engine/Log.hpp"
#include "engine/Renderer.hpp"
#include "engine/World.hpp"

namespace engine {

namespace {
struct State {
    std::map<std::string, std::function<void()>, std::less<>> builders;
    std::map<std::string, std::vector<std::string>, std::less<>> firstImages;
    std::string current;
    std::string pending;
    int framesLeft = 0;  // background load: frames until it completes
    bool hasPending = false;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

void Scenes::add(std::string name, std::function<void()> build,
                 std::vector<std::string> firstImages) {
    // The name is copied here and moved on the next line; swapped, the images would be filed under
    // a moved-from string.
    state().firstImages[name] = std::move(firstImages);
    state().builders[std::move(name)] = std::move(build);
}

const std::vector<std::string>& Scenes::firstImages(std::string_view name) {
    static const std::vector<std::string> none;
    const auto& images = state().firstImages;
    const auto it = images.find(name);
    return it == images.end() ? none : it->second;
}

bool Scenes::has(std::string_view name) { return state().builders.contains(name); }

bool Scenes::check(std::string_view name) {
    if (has(name)) return true;
    Log::write("missing scene " + std::string(name));
    return false;
}

void Scenes::load(std::string_view name) {
    if (!check(name)) return;
    State& s = state();
    s.pending = name;
    s.hasPending = true;
    s.framesLeft = 0;
}

void Scenes::loadInBackground(std::string_view name) {
    if (!check(name)) return;
    State& s = state();
    s.pending = name;
    s.hasPending = true;
    s.framesLeft = backgroundFrames;
}

bool Scenes::isLoading() { return state().hasPending; }

float Scenes::progress() {
    const State& s = state();
    if (!s.hasPending) return 1.0f;
    return 1.0f - static_cast<float>(s.framesLeft) / backgroundFrames;
}

const std::string& Scenes::current() { return state().current; }

void Scenes::endOfFrame() {
    State& s = state();
    if (!s.hasPending) return;
    // From 3, three calls count down to 0 and the fourth loads, so progress() already reads 1
    // before that last call while isLoading() is still true.
    if (s.framesLeft > 0) {
        --s.framesLeft;
        return;
    }
    // Cleared before the builder runs, so a load the builder asks for stays pending for the next
    // call.
    s.hasPending = false;
    loadNow(std::string(s.pending));
}

void Scenes::loadNow(std::string_view name) {
    if (!check(name)) return;
    State& s = state();
    const auto it = s.builders.find(name);
    World& world = World::instance();
    const std::vector<GameObject*> roots = world.roots();
    for (GameObject* root : roots) {
        if (!root->survivesSceneLoad()) world.destroy(*root);
    }
    world.flushDestroyed();
    Renderer::releaseUndrawnTextures();
    // Set before the builder runs, so current() already names the new scene inside it.
    s.current = it->first;
    it->second();
}

void Scenes::reset() { state() = State{}; }

}  // namespace engine
