#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Named scenes. Loading replaces every root object except those marked to
// survive scene loads, then runs the scene's builder. Loads take effect at the
// end of the frame in which they are asked for (never in the middle of a
// step); a background load completes `backgroundFrames` frames later, while
// the current scene goes on.
class Scenes {
public:
    static constexpr int backgroundFrames = 3;

    // `firstImages`: the atlas pictures (file names under "art/") the
    // scene's first frame draws, decoded ahead when the program starts in it.
    static void add(std::string name, std::function<void()> build,
                    std::vector<std::string> firstImages = {});
    static const std::vector<std::string>& firstImages(std::string_view name);
    static bool has(std::string_view name);
    // has(), saying "missing scene NAME" in the log when there is none. Every
    // load asks this first: a name nobody registered is refused at once and
    // the current scene goes on.
    static bool check(std::string_view name);
    static void load(std::string_view name);
    static void loadInBackground(std::string_view name);
    static bool isLoading();
    // 0 to 1 while a background load runs; 1 otherwise.
    static float progress();
    static const std::string& current();

    // Called by the loop at the end of every frame.
    static void endOfFrame();
    // Loads at once (program start, tests).
    static void loadNow(std::string_view name);
    static void reset();
};

}  // namespace engine
