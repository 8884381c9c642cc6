/*
 * Runs the headless game inside this process and steps it frame by frame. restart() tears down the
 * previous App, resets the game's static state, prepares the data directory and starts a new App;
 * it must succeed before frames are run. After that, frame() feeds keys and clicks directly while
 * programFrame() leaves input to the App, and observe() reads the result from the live game
 * objects.
 */
#include "bot/BotGame.hpp"

#include <fstream>

#include "engine/Log.hpp"
#include "engine/Settings.hpp"
#include "engine/Time.hpp"
#include "game/GameController.hpp"
#include "game/ProgressKeys.hpp"
#include "game/RunStart.hpp"
#include "game/SceneFader.hpp"
#include "player/Character.hpp"
#include "rooms/WorldUnits.hpp"
#include "scenes/GameScenes.hpp"
#include "services/Achievements.hpp"

namespace bot {

namespace {
constexpr const char* SCRIPT_FILE = "input.txt";
}  // namespace

BotGame::BotGame(std::filesystem::path assetDir, std::filesystem::path dataDir,
                 std::int32_t character)
    : assetDir_(std::move(assetDir)), dataDir_(std::move(dataDir)), character_(character) {}

BotGame::~BotGame() {
    // Members are destroyed after this body, so the App is released by hand to be gone before the
    // engine is reset.
    app_.reset();
    engine::App::resetForTests();
}

engine::AppOptions BotGame::options() const {
    engine::AppOptions options;
    options.headless = true;
    options.seed = SEED;
    options.assetDir = assetDir_;
    options.dataDir = dataDir_;
    return options;
}

// A fresh data directory; a character other than the first is unlocked with
// its power-up bought and switched on, as the shop leaves it.
void BotGame::prepareDataDir() const {
    // Deletes the directory with everything in it, so dataDir_ must not point at data worth
    // keeping.
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    if (character_ == quorvex::PlayerCharacter::ROSY_BOY) return;
    using K = quorvex::ProgressKeys;
    engine::Settings::open(dataDir_);
    engine::Settings::setInt(K::CHARACTER, character_);
    // For character 2, characters 0 and 2 are unlocked, 2 alone is upgraded, and every character
    // is marked activated.
    for (std::int32_t i = 0; i < quorvex::SavedProgress::totalCharacters; ++i) {
        const std::int32_t chosen = i == 0 || i == character_ ? 1 : 0;
        engine::Settings::setInt(K::perCharacter(K::UNLOCKED, i), chosen);
        engine::Settings::setInt(K::perCharacter(K::UPGRADED, i), i == character_ ? 1 : 0);
        engine::Settings::setInt(K::perCharacter(K::ACTIVATED, i), 1);
    }
    engine::Settings::save();
    engine::Settings::close();
}

// The order matters: the old App goes before its data directory is deleted, and the room is chosen
// before the scene starts. On false there may be no App at all, so programFrame() must not follow.
bool BotGame::restart(const RoomVersion& version, const std::string& script) {
    app_.reset();
    engine::App::resetForTests();
    quorvex::GameController::progress = {};
    quorvex::Achievements::clearReported();
    prepareDataDir();
    std::string error;
    // An empty name skips the choice and leaves the program's own start.
    if (!version.name.empty() && !quorvex::RunStart::choose(version.text(), std::nullopt, error)) {
        engine::Log::write(error);
        return false;
    }
    quorvex::registerScenes();
    pressed_.clear();
    clicked_.reset();
    engine::AppOptions o = options();
    if (!script.empty()) {
        o.inputScript = dataDir_ / SCRIPT_FILE;
        // Written after prepareDataDir(), which would delete it. The temporary stream closes at
        // the end of the statement, so the script is complete on disk before the App is built.
        std::ofstream(*o.inputScript, std::ios::binary) << script;
    }
    app_ = std::make_unique<engine::App>(o);
    return app_->start(quorvex::SceneFader::GAME);
}

// The headless App's frame (App::runFrame) with the keys fed as its input
// script feeds them.
void BotGame::frame(const std::vector<engine::Key>& keys, std::optional<engine::Vec2> click) {
    // Last frame's input is released before the new input is pressed, so a key present in both
    // frames is released and pressed again. The fixed time step keeps a frame's length independent
    // of the real clock.
    engine::Input::beginFrame();
    for (engine::Key k : pressed_) engine::Input::releaseKey(k);
    if (clicked_) engine::Input::pointerRelease(*clicked_);
    pressed_ = keys;
    clicked_ = click;
    for (engine::Key k : pressed_) engine::Input::pressKey(k);
    if (clicked_) engine::Input::pointerPress(*clicked_);
    engine::App::updateFrame(engine::Time::fixedDeltaTime);
    engine::App::finishFrame(engine::Time::fixedDeltaTime);
    engine::Time::endFrame();
}

std::uint64_t BotGame::frameCount() const { return engine::Time::frameCount(); }

quorvex::Character* BotGame::characterObject() const {
    const quorvex::GameController* gc = quorvex::GameController::instance.get();
    return gc ? dynamic_cast<quorvex::Character*>(gc->character.get()) : nullptr;
}

Observation BotGame::observe() const {
    Observation o;
    const quorvex::GameController* gc = quorvex::GameController::instance.get();
    const quorvex::Character* c = characterObject();
    // Without a controller or character there is no position to read; reporting death lets a
    // caller stop, and `left` stays false.
    if (!gc || !c) {
        o.dead = true;
        return o;
    }
    // The run's first room is built with its top-left corner at the origin.
    const engine::Vec3 p = c->gameObject().position();
    o.cellX = p.x * quorvex::WorldUnits::TILES_PER_UNIT;
    // World y grows upwards and rows count downwards, hence the sign: y = -2 becomes row 2 *
    // TILES_PER_UNIT.
    o.cellY = -p.y * quorvex::WorldUnits::TILES_PER_UNIT;
    o.grounded = c->grounded;
    o.goingLeft = c->goingLeft;
    o.dead = c->isDead();
    o.deathCause = c->deathCause;
    o.left = gc->nRoomsSinceRestarted > 0;
    return o;
}

}  // namespace bot
