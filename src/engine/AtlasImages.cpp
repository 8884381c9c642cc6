#include "engine/AtlasImages.hpp"

#include <algorithm>
#include <future>
#include <utility>

namespace engine {

namespace {

// The browser build runs on one thread: there a picture asked ahead is
// decoded when the renderer takes it.
#ifdef __EMSCRIPTEN__
constexpr std::launch DECODE = std::launch::deferred;
#else
constexpr std::launch DECODE = std::launch::async;
#endif

struct Ahead {
    std::filesystem::path file;
    std::future<std::optional<Image>> image;
};

struct State {
    std::vector<Ahead> ahead;
    std::vector<std::filesystem::path> late;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void AtlasImages::decodeAhead(const std::vector<std::filesystem::path>& files) {
    for (const auto& file : files) {
        state().ahead.push_back(
            {file, std::async(DECODE, [file] { return ImageFile::loadPng(file); })});
    }
}

std::optional<Image> AtlasImages::take(const std::filesystem::path& file) {
    State& s = state();
    const auto it = std::find_if(s.ahead.begin(), s.ahead.end(),
                                 [&](const Ahead& a) { return a.file == file; });
    if (it == s.ahead.end()) {
        s.late.push_back(file);
        return ImageFile::loadPng(file);
    }
    auto image = it->image.get();
    s.ahead.erase(it);
    return image;
}

std::vector<std::filesystem::path> AtlasImages::untaken() {
    std::vector<std::filesystem::path> files;
    for (const auto& a : state().ahead) files.push_back(a.file);
    return files;
}

const std::vector<std::filesystem::path>& AtlasImages::decodedLate() { return state().late; }

void AtlasImages::reset() {
    // A future from std::async waits for its worker as it goes.
    state() = State{};
}

}  // namespace engine
