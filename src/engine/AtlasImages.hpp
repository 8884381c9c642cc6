#pragma once
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/ImageFile.hpp"

namespace engine {

// Atlas pictures decoded on worker threads while the window and its GL
// context open, so that the first frame finds them ready to upload. Each
// decoded picture is held only until the renderer takes it.
class AtlasImages {
public:
    // Starts decoding each file on a worker of its own.
    static void decodeAhead(const std::vector<std::filesystem::path>& files);
    // The decoded picture of `file`, which then belongs to the caller: the
    // worker's, waited for, when it was asked ahead; otherwise decoded now.
    // Empty when the file is missing or no PNG.
    static std::optional<Image> take(const std::filesystem::path& file);
    // Files asked ahead and not taken yet.
    static std::vector<std::filesystem::path> untaken();
    // Files taken that had not been asked ahead, since the last reset.
    static const std::vector<std::filesystem::path>& decodedLate();
    // Waits for the workers and drops whatever nobody took.
    static void reset();
};

}  // namespace engine
