#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The program's command line.
struct AppOptions {
    struct Screenshot {
        std::filesystem::path file;
        std::uint64_t frame = 0;
    };

    bool headless = false;
    std::optional<std::uint64_t> frames;  // stop after this many rendered frames
    std::optional<std::uint64_t> seed;
    std::vector<Screenshot> screenshots;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> inputScript;
    std::optional<std::filesystem::path> report;
    std::optional<std::filesystem::path> record;
    std::optional<std::filesystem::path> assetDir;
    int width = 0, height = 0;  // 0: the default for the mode
    bool fullscreen = false;
    // For the game: the layout and score its first run starts with, and
    // whether to print the layout names instead of playing.
    std::optional<std::string> room;
    std::optional<std::int32_t> score;
    // The scene to start in, by the game's name for it; checked by the game.
    std::optional<std::string> scene;
    bool listRooms = false;
    // For the game: open the online high-score table at start, and the
    // address of the score server for this run.
    bool highscores = false;
    std::optional<std::string> scoresUrl;
    bool help = false;
    bool version = false;

    // Null with `error` set when the line is faulty.
    static std::optional<AppOptions> parse(const std::vector<std::string>& args,
                                           std::string& error);
    static std::string usage();
};

}  // namespace engine
