/*
 * Plays 600 frames of the game by pushing SDL events into the queue, has the app record them as a
 * text script, then runs a second app headless from that script and expects an identical JSON
 * report. Both runs share the seed, length and screen size, so the input is what is under test.
 * The order is fixed: the first app has to write its recording and report before the second is
 * built, since the test reads both files in between.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "TempDir.hpp"
#include "engine/App.hpp"
#include "engine/Log.hpp"
#include "game/GameReport.hpp"
#include "player/CharacterReport.hpp"
#include "scenes/GameScenes.hpp"

namespace quorvex::test {
namespace {

constexpr std::uint64_t FRAMES = 600;

// A file that can't be opened gives an empty string and no error, so callers check for emptiness
// where it matters.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void key(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    SDL_PushEvent(&e);
}

void mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

// `which` is an axis for motion events and a button otherwise; `value` counts for axes alone and
// has to fit a Sint16.
void controller(Uint32 type, int which, int value = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_CONTROLLERAXISMOTION) {
        e.caxis.axis = static_cast<Uint8>(which);
        e.caxis.value = static_cast<Sint16>(value);
    } else {
        e.cbutton.button = static_cast<Uint8>(which);
    }
    SDL_PushEvent(&e);
}

struct Session {
    // Declared before `dir`, which is initialised from it: members are built in declaration order.
    const testing_support::TempDir temp;
    const std::filesystem::path dir = temp.path();
    engine::AppOptions options;
    explicit Session(const std::string& name) : temp("quorvex-record-" + name) {
        options.seed = 6;
        options.frames = FRAMES;
        options.width = 640;
        options.height = 960;
        options.assetDir = QUORVEX_ASSET_DIR;
        options.dataDir = dir / "data";
        options.report = dir / "report.json";
    }
    static void addReportFields(engine::App& app) {
        app.reportFields = [](std::map<std::string, std::string>& fields) {
            addGameReportFields(fields);
            addCharacterReportFields(fields);
        };
    }
};

// A session played on the devices (a window on SDL's dummy video driver, fed
// device events) and recorded, then replayed headless from the recording.
TEST(Record, ADeviceSessionReplaysHeadlessFromItsRecording) {
    engine::Log::setEcho(false);
    // Set before the app exists, because SDL picks its drivers when its subsystems start.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    registerScenes();

    Session played("played");
    played.options.record = played.dir / "recorded.txt";
    {
        engine::App app(played.options);
        Session::addReportFields(app);
        ASSERT_TRUE(app.start("game"));
        // Events are pushed before runFrame(), so one pushed at index 150 is recorded as "150 up".
        for (std::uint64_t frame = 0; frame < FRAMES; ++frame) {
            if (frame == 150 || frame == 400) key(SDL_KEYDOWN, SDLK_UP);
            if (frame == 151 || frame == 401) key(SDL_KEYUP, SDLK_UP);
            if (frame == 250) mouse(SDL_MOUSEBUTTONDOWN, 320, 500);
            if (frame == 251) mouse(SDL_MOUSEMOTION, 260, 500);
            if (frame == 252) mouse(SDL_MOUSEBUTTONUP, 260, 500);
            // A game controller: the d-pad and the left stick are arrows.
            if (frame == 300)
                controller(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
            if (frame == 301) controller(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
            // -30000 counts as a left press. At -12000 the stick is on its way back but not
            // released, so frame 321 must not record a second press; 0 lets go.
            if (frame == 320)
                controller(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_LEFTX, -30000);
            if (frame == 321)
                controller(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_LEFTX, -12000);
            if (frame == 322) controller(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_LEFTX, 0);
            app.runFrame();
        }
        app.run();  // at the frame limit: saves the recording and the report
    }
    const std::string recorded = readFile(played.dir / "recorded.txt");
    EXPECT_NE(recorded.find("150 up"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("251 pointer move"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("300 right"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("320 left"), std::string::npos) << recorded;
    EXPECT_EQ(recorded.find("321 left"), std::string::npos) << "the stick holds until released";
    const std::string report = readFile(played.dir / "report.json");
    // Two missing reports would compare equal at the end, so an empty one stops the test here.
    ASSERT_FALSE(report.empty());

    unsetenv("SDL_VIDEODRIVER");
    Session replayed("replayed");
    replayed.options.headless = true;
    replayed.options.inputScript = played.dir / "recorded.txt";
    {
        // No events are pushed in this half: run() plays the frames with the script as input.
        engine::App app(replayed.options);
        Session::addReportFields(app);
        ASSERT_TRUE(app.start("game"));
        app.run();
    }
    EXPECT_EQ(readFile(replayed.dir / "report.json"), report);
}

}  // namespace
}  // namespace quorvex::test
