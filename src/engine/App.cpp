#include "engine/App.hpp"

#include <SDL.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/AtlasImages.hpp"
#include "engine/Audio.hpp"
#include "engine/Input.hpp"
#include "engine/InputRecorder.hpp"
#include "engine/InputScript.hpp"
#include "engine/Json.hpp"
#include "engine/Log.hpp"
#include "engine/Notice.hpp"
#include "engine/Physics.hpp"
#include "engine/Random.hpp"
#include "engine/Renderer.hpp"
#include "engine/Resources.hpp"
#include "engine/Scenes.hpp"
#include "engine/Settings.hpp"
#include "engine/Templates.hpp"
#include "engine/Time.hpp"
#include "engine/World.hpp"
#include "engine/detail/DeviceInput.hpp"
#ifdef __EMSCRIPTEN__
#include "engine/web/BrowserLoop.hpp"
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine {

namespace {

bool quitRequested = false;
std::function<void(bool)> focusHandler;
float pausedTimeScale = 1.0f;
bool pausedByFocus = false;
constexpr int headlessWidth = 640;
constexpr int headlessHeight = 960;
constexpr double longestFrame = 0.25;  // seconds; a longer stall counts as this

// F11, or Alt+Enter, as desktop games have it.
bool isFullscreenKey(const SDL_Event& e) {
    if (e.type != SDL_KEYDOWN || e.key.repeat) return false;
    const SDL_Keycode key = e.key.keysym.sym;
    const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
    return key == SDLK_F11 || (enter && (e.key.keysym.mod & KMOD_ALT) != 0);
}

}  // namespace

App::App(AppOptions options)
    : options_(std::move(options)), devices_(std::make_unique<DeviceInput>()) {}

void App::setFocusHandler(std::function<void(bool)> handler) { focusHandler = std::move(handler); }

void App::focusChanged(bool focused) {
    if (focusHandler) {
        focusHandler(focused);
    } else if (!focused && !pausedByFocus) {
        pausedTimeScale = Time::timeScale();
        Time::setTimeScale(0);
        pausedByFocus = true;
    } else if (focused && pausedByFocus) {
        Time::setTimeScale(pausedTimeScale);
        pausedByFocus = false;
    }
}

App::~App() {
    World::instance().clear();
    Audio::shutdown();
    // Whatever the game did not save is meant to be lost, as after a crash.
    Settings::close();
    Renderer::close();
    AtlasImages::reset();
    SDL_Quit();
}

void App::quit() { quitRequested = true; }

void App::resetForTests() {
    // Objects first: their components let go of bodies, sprites and sound sources.
    World::instance().clear();
    Physics::reset();
    Scenes::reset();
    Templates::clear();
    Time::reset();
    Input::reset();
    Random::seed(std::mt19937_64::default_seed);
    Audio::shutdown();
    Renderer::close();
    AtlasImages::reset();
    Settings::close();
    Notice::clear();
    Log::setEcho(false);
    quitRequested = false;
    focusHandler = nullptr;
    pausedTimeScale = 1.0f;
    pausedByFocus = false;
}

bool App::start(std::string_view firstScene) {
#ifdef __GLIBC__
    // Large blocks (decoded pictures, the GL driver's textures) are mapped
    // apart and go back to the system when freed. Left alone, the allocator
    // raises this bound when the first of them is freed, and the later ones
    // then stay in the heap as resident memory after they are freed.
    constexpr int largeBlockBytes = 256 * 1024;
    mallopt(M_MMAP_THRESHOLD, largeBlockBytes);
#endif
    quitRequested = false;
    Time::reset();
    Input::reset();
    const std::uint64_t seed = options_.seed.value_or(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    Random::seed(seed);
    if (options_.assetDir) Resources::setRoot(*options_.assetDir);

    if (const auto problem = outputProblem()) {
        Log::write(*problem);
        return false;
    }
    if (options_.inputScript) {
        std::string text, problem;
        if (!readInput(*options_.inputScript, text, problem)) {
            Log::write("cannot read input script " + options_.inputScript->string() + ": " +
                       problem);
            return false;
        }
        std::vector<std::string> errors;
        script_ = std::make_unique<InputScript>(
            InputScript::parse(text, options_.inputScript->filename().string(), errors));
        for (const auto& e : errors) Log::write(e);
    }
    if (options_.record) recorder_ = std::make_unique<InputRecorder>();

    // The first frame's pictures decode while the window and its GL context
    // open. The workers start once video is up: it reads the input method's
    // long table a character at a time through stdio, which takes a lock per
    // character as soon as the program has a second thread. (A failure is
    // the window's to report; SDL_Quit ends this hold on video.)
    if (!options_.headless) SDL_InitSubSystem(SDL_INIT_VIDEO);
    std::vector<std::filesystem::path> images;
    for (const auto& name : Scenes::firstImages(firstScene))
        images.push_back(Resources::root() / "art" / name);
    AtlasImages::decodeAhead(images);
    const bool opened =
        options_.headless
            ? Renderer::openHeadless(options_.width > 0 ? options_.width : headlessWidth,
                                     options_.height > 0 ? options_.height : headlessHeight)
            : Renderer::openWindow(options_.width, options_.height, options_.fullscreen, "Quorvex");
    if (!opened) return false;
    Audio::init(options_.headless ? Audio::Backend::Silent : Audio::Backend::Device);
    if (!options_.headless && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::write(std::string("no game controllers: ") + SDL_GetError());
    Settings::open(options_.dataDir.value_or(Settings::defaultDataDir()));
    Physics::reset();
    Scenes::loadNow(firstScene);
    lastCounter_ = SDL_GetPerformanceCounter();
    return true;
}

void App::pollDevices() {
    const std::uint64_t frame = Time::frameCount();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (isFullscreenKey(e)) {
            Renderer::toggleFullscreen();
            continue;
        }
        if (devices_->handle(e, frame, recorder_.get())) continue;
        if (e.type == SDL_QUIT) quitRequested = true;
        // A phone sends these when the player leaves the app and comes back.
        if (e.type == SDL_APP_WILLENTERBACKGROUND) focusChanged(false);
        if (e.type == SDL_APP_DIDENTERFOREGROUND) focusChanged(true);
        if (e.type != SDL_WINDOWEVENT) continue;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focusChanged(false);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focusChanged(true);
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Renderer::refreshScreenSize();
    }
}

void App::runFrame() {
    Input::beginFrame();
    if (!options_.headless) pollDevices();
    if (script_) script_->apply(Time::frameCount());

    double frameSeconds = Time::fixedDeltaTime;
    if (!options_.headless) {
        const std::uint64_t now = SDL_GetPerformanceCounter();
        frameSeconds = static_cast<double>(now - lastCounter_) / SDL_GetPerformanceFrequency();
        lastCounter_ = now;
        if (frameSeconds > longestFrame) frameSeconds = longestFrame;
        // A recorded session keeps the replay's clock, one fixed step of game
        // time per frame, so that its script repeats it step for step.
        if (recorder_) frameSeconds = Time::fixedDeltaTime;
    }
    updateFrame(frameSeconds);
    finishFrame(frameSeconds);

    if (!options_.headless) {
        Renderer::draw();
        Renderer::present();
    }
    takeScreenshots();
    Time::endFrame();
}

void App::updateFrame(double frameSeconds) {
    const int steps = Time::beginFrame(frameSeconds, maxStepsPerFrame);
    World& world = World::instance();
    for (int i = 0; i < steps; ++i) {
        world.fixedUpdate();
        Physics::step(static_cast<float>(Time::fixedDeltaTime));
        Time::endFixedStep();
    }
    world.update();
}

void App::finishFrame(double frameSeconds) {
    World::instance().flushDestroyed();
    Scenes::endOfFrame();
    Audio::advance(frameSeconds);
}

void App::takeScreenshots() {
    const std::uint64_t frame = Time::frameCount();
    bool drawn = !options_.headless;
    for (const auto& shot : options_.screenshots) {
        if (shot.frame != frame) continue;
        // Headless runs draw only the frames somebody asked to see.
        if (!drawn) Renderer::draw();
        drawn = true;
        if (!Renderer::writePng(shot.file)) {
            Log::write("cannot write screenshot " + shot.file.string());
            failed_ = true;
        }
    }
}

int App::run() {
#ifdef __EMSCRIPTEN__
    // A page never ends: an asked-for report is kept up to date every frame.
    web::runEveryFrame(
        [this] {
            runFrame();
            writeReport();
        },
        [] { focusChanged(false); });
#endif
    while (!quitRequested && (!options_.frames || Time::frameCount() < *options_.frames)) {
        runFrame();
        if (!options_.headless) {
            // Present waits for the display when vsync works; this keeps a
            // software renderer from spinning far above the target rate.
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - lastCounter_) /
                                 SDL_GetPerformanceFrequency();
            const double frame = 1.0 / Time::targetFrameRate;
            if (spent < frame) SDL_Delay(static_cast<Uint32>((frame - spent) * 1000));
        }
    }
    if (recorder_ && !recorder_->save(*options_.record)) {
        Log::write("cannot write input record " + options_.record->string());
        failed_ = true;
    }
    writeReport();
    return failed_ ? 1 : 0;
}

std::optional<std::string> App::outputProblem() const {
    for (const auto& shot : options_.screenshots) {
        // Frames run from 0 to N - 1: a later one would never be taken.
        if (options_.frames && shot.frame >= *options_.frames) {
            return "screenshot " + shot.file.string() + " at frame " + std::to_string(shot.frame) +
                   " comes after the last frame " + std::to_string(*options_.frames - 1);
        }
    }
    // Outputs go into folders that exist: a run makes no folders of its own
    // (as root a typo would make one anywhere).
    std::vector<std::filesystem::path> outputs;
    for (const auto& shot : options_.screenshots) outputs.push_back(shot.file);
    if (options_.report) outputs.push_back(*options_.report);
    if (options_.record) outputs.push_back(*options_.record);
    for (const auto& file : outputs) {
        std::error_code ec;
        const auto folder = file.parent_path();
        if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
            return "the folder of " + file.string() + " does not exist";
    }
    return std::nullopt;
}

bool App::readInput(const std::filesystem::path& file, std::string& text, std::string& problem) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        problem = "is not a file";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = std::strerror(errno);
        return false;
    }
    // Read one byte past the limit to tell a full script from an endless one.
    text.resize(MAX_INPUT_BYTES + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > MAX_INPUT_BYTES) {
        problem = "more than " + std::to_string(MAX_INPUT_BYTES) + " bytes";
        return false;
    }
    return true;
}

void App::writeReport() {
    if (!options_.report) return;
    std::map<std::string, std::string> fields;
    fields["scene"] = jsonString(Scenes::current());
    fields["timeScale"] = std::to_string(Time::timeScale());
    fields["fixedSteps"] = std::to_string(Time::fixedStepCount());
    fields["frames"] = std::to_string(Time::frameCount());
    if (reportFields) reportFields(fields);
    std::ofstream out(*options_.report, std::ios::binary);
    out << "{";
    bool first = true;
    for (const auto& [key, value] : fields) {
        out << (first ? "" : ",") << "\n  " << jsonString(key) << ": " << value;
        first = false;
    }
    out << "\n}\n";
    if (!out) {
        Log::write("cannot write report " + options_.report->string());
        failed_ = true;
    }
}

}  // namespace engine
