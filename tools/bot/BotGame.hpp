#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bot/RoomVersion.hpp"
#include "engine/App.hpp"
#include "engine/Input.hpp"

namespace quorvex {
class Character;
}

namespace bot {

// What the bot sees of the character after a frame. Cells count from the
// room's top-left corner (x right, y down), as the layouts do.
struct Observation {
    float cellX = 0, cellY = 0;
    bool grounded = false;
    bool goingLeft = false;
    bool dead = false;
    std::string deathCause;  // the template name of what killed it
    bool left = false;       // the character has gone through an exit
};

// The headless game as `quorvex --headless --room VERSION --seed SEED` runs
// it, stepped one rendered frame at a time with the keys an input script
// would press in that frame. Every restart is a fresh program: the whole
// engine reset, an empty data directory (with the chosen character's
// progress), the game scene built in the room with the character at its
// entrance.
class BotGame {
public:
    static constexpr std::uint64_t SEED = 1;

    BotGame(std::filesystem::path assetDir, std::filesystem::path dataDir, std::int32_t character);
    ~BotGame();
    BotGame(const BotGame&) = delete;
    BotGame& operator=(const BotGame&) = delete;

    // False when the game cannot start (no screen, missing assets). A
    // version without a name is the program's own start (the start room);
    // with a script, the program plays it as its --input.
    bool restart(const RoomVersion& version, const std::string& script = {});
    // One rendered frame; keys are pressed at its start and released at the
    // next, and so is the pointer when it clicks somewhere (screen pixels).
    void frame(const std::vector<engine::Key>& keys = {},
               std::optional<engine::Vec2> click = std::nullopt);
    // One frame exactly as the program runs it, its script feeding the keys.
    void programFrame() { app_->runFrame(); }
    Observation observe() const;
    std::uint64_t frameCount() const;
    std::int32_t character() const { return character_; }
    // The program's options: headless, the fixed seed, the data directory.
    engine::AppOptions options() const;

private:
    void prepareDataDir() const;
    quorvex::Character* characterObject() const;

    std::filesystem::path assetDir_, dataDir_;
    std::int32_t character_ = 0;
    std::unique_ptr<engine::App> app_;
    std::vector<engine::Key> pressed_;  // released at the start of the next frame
    std::optional<engine::Vec2> clicked_;
};

}  // namespace bot
