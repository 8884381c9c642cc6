#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/AppOptions.hpp"

namespace engine {

class DeviceInput;
class InputRecorder;
class InputScript;

// Runs the loop: per rendered frame read input, run the fixed steps the
// accumulated game time allows (components, then physics and contacts), run
// the per-frame updates, apply destroys and scene loads, then draw. Headless
// runs use a simulated clock of exactly 1/60 s per frame.
class App {
public:
    static constexpr int maxStepsPerFrame = 5;  // catch-up cap after a stall
    // An input script or replay longer than this is no script: hours of
    // play take a few hundred kilobytes.
    static constexpr std::size_t MAX_INPUT_BYTES = 16 * 1024 * 1024;

    explicit App(AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Opens the window (or the headless surface), sound and the settings
    // store, then loads the first scene. False (with a log line) when the
    // screen cannot be opened, an output folder is missing or the input
    // script cannot be read.
    bool start(std::string_view firstScene);
    // Runs until the window closes, quit() is called or --frames is reached.
    // 1 when a screenshot, the report or the record could not be written.
    int run();
    void runFrame();
    // A frame's simulation in two halves, as runFrame runs it between input
    // and drawing; tests that build a scene without an App step it with these.
    // The fixed steps `frameSeconds` of real time allow (components, then
    // physics and its contacts), then the per-frame updates.
    static void updateFrame(double frameSeconds);
    // Deferred destroys, a pending scene load, then sound time.
    static void finishFrame(double frameSeconds);
    static void quit();

    // Called with false when the window loses focus or the app goes to the
    // background, and true when it comes back (a window also gets the focus
    // when it opens). A scene that has its own pause (the game) installs a
    // handler and removes it when it goes; without one the loop pauses and
    // resumes the time scale itself.
    static void setFocusHandler(std::function<void(bool focused)> handler);
    static void focusChanged(bool focused);
    // Every piece of the engine as a fresh program has it, for tests that run
    // one after another in one process: no objects, bodies, scenes or
    // templates; time, input and the random generator at their start; the
    // screen, sound and settings store closed; the log quiet; no focus handler.
    static void resetForTests();
    // Extra keys for the --report JSON, as raw JSON values by key.
    std::function<void(std::map<std::string, std::string>&)> reportFields;

    const AppOptions& options() const { return options_; }

private:
    void pollDevices();
    void takeScreenshots();
    void writeReport();
    // Why the outputs the command line asks for cannot be made, if they cannot.
    std::optional<std::string> outputProblem() const;
    static bool readInput(const std::filesystem::path& file, std::string& text,
                          std::string& problem);

    AppOptions options_;
    std::unique_ptr<InputScript> script_;
    std::unique_ptr<InputRecorder> recorder_;
    std::unique_ptr<DeviceInput> devices_;  // held apart: it reads the library's events
    std::uint64_t lastCounter_ = 0;
    bool failed_ = false;  // an output could not be written
};

}  // namespace engine
