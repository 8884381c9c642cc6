#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "ProgramReport.hpp"
#include "TempDir.hpp"
#include "engine/Input.hpp"
#include "engine/Physics.hpp"
#include "engine/Time.hpp"
#include "engine/World.hpp"
#include "player/RunnerGame.hpp"
#include "rooms/Layers.hpp"

namespace quorvex::test {
namespace {

// Plays like a cautious player: jumps whenever the character stands pushing
// against a wall. It runs before every other component of a frame, presses
// the up arrow the way the device would and writes each press down in the
// input-script format.
class Autopilot : public engine::Component {
public:
    // Something deadly on the way, about a cell ahead.
    static bool hazardAhead(const Character& c) {
        const engine::Vec2 probe = c.rightCheck->position().xy();
        const float ahead = c.facingRight ? 0.2f : -0.2f;
        const std::uint32_t deadly =
            engine::Physics::layerBit(Layers::HAZARDS) | engine::Physics::layerBit(Layers::ENEMIES);
        return engine::Physics::overlapCircle({probe.x + ahead, probe.y - 0.05f}, 0.15f, deadly) !=
               nullptr;
    }
    // A wall ahead no more than three cells high.
    static bool climbable(const Character& c) {
        const engine::Vec2 probe = c.rightCheck->position().xy();
        for (int cells = 1; cells <= 3; ++cells) {
            const engine::Vec2 above{probe.x, probe.y + 0.25f * static_cast<float>(cells)};
            if (!engine::Physics::overlapCircle(above, 0.04f, c.groundCollisionMask, false))
                return true;
        }
        return false;
    }
    std::string script = "# autopilot\n";
    void update() override {
        const GameController* gc = GameController::instance.get();
        const auto* c = gc ? dynamic_cast<const Character*>(gc->character.get()) : nullptr;
        if (!c || c->isDead()) return;
        const bool jump = c->grounded && c->jumpTimer > 10 &&
                          ((c->againstWall && climbable(*c)) || hazardAhead(*c));
        if (jump) {
            engine::Input::pressKey(engine::Key::Up);
            engine::Input::releaseKey(engine::Key::Up);
            script += std::to_string(engine::Time::frameCount()) + " up\n";
        }
    }
};

struct Session {
    std::string report;
    std::string script;
};

constexpr std::uint64_t SEED =
    1;  // a run whose rooms (walkers patrolling) the autopilot gets through
constexpr std::uint64_t FRAMES = 2000;  // about 33 seconds of play

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Screen {
    int width = 640, height = 960;
};

// One run of the program from a fresh data directory, with the program's
// report keys; played by the autopilot, or replaying `script`.
Session play(const std::string& name, const std::string* script, Screen screen = {}) {
    registerScenes();
    const testing_support::TempDir temp("quorvex-replay-" + name);
    const std::filesystem::path& dir = temp.path();
    engine::AppOptions options;
    options.headless = true;
    options.seed = SEED;
    options.frames = FRAMES;
    options.width = screen.width;
    options.height = screen.height;
    options.assetDir = QUORVEX_ASSET_DIR;
    options.dataDir = dir / "data";
    options.report = dir / "report.json";
    Autopilot* pilot = nullptr;
    if (script) {
        std::ofstream(dir / "input.txt", std::ios::binary) << *script;
        options.inputScript = dir / "input.txt";
    } else {
        engine::GameObject& o = engine::World::instance().create("autopilot");
        o.setSurvivesSceneLoad(true);
        pilot = &o.add<Autopilot>();
    }
    Session session;
    {
        engine::App app(options);
        testing_support::reportAsTheProgram(app);
        EXPECT_TRUE(app.start("game"));
        app.run();
        if (pilot) session.script = pilot->script;
    }
    session.report = readFile(options.report.value());
    return session;
}

int reportedInt(const std::string& report, const std::string& key) {
    const auto at = report.find("\"" + key + "\": ");
    return at == std::string::npos ? -1 : std::stoi(report.substr(at + key.size() + 4));
}

TEST(Replay, APlayedSessionAcrossFiveRoomsReplaysIdenticallyFromItsScript) {
    engine::Log::setEcho(false);
    const Session played = play("played", nullptr);
    ASSERT_GE(reportedInt(played.report, "nRoomsSinceRestarted"), 5) << played.report;
    EXPECT_EQ(reportedInt(played.report, "deadTimer"), 0) << played.report;
    ASSERT_NE(played.script.find(" up\n"), std::string::npos);
    for (int i = 0; i < 3; ++i) {
        const Session replayed = play("replay" + std::to_string(i), &played.script);
        EXPECT_EQ(replayed.report, played.report) << "replay " << i;
    }
}

// The report without the buttons' screen positions, which follow the screen.
std::string withoutButtons(const std::string& report) {
    return std::regex_replace(report, std::regex("\n  \"buttons\": [^\n]*"), "");
}

TEST(Replay, AScriptPlaysTheSameRunOnEveryScreenShape) {
    engine::Log::setEcho(false);
    const Session played = play("shapes", nullptr);
    ASSERT_GE(reportedInt(played.report, "nRoomsSinceRestarted"), 5) << played.report;
    ASSERT_NE(withoutButtons(played.report), played.report) << "the report names its buttons";
    // A long phone (with its own margins), a tablet and a landscape window.
    for (const Screen screen : {Screen{1080, 2340}, Screen{768, 1024}, Screen{900, 600}}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        const Session replayed = play("shape", &played.script, screen);
        EXPECT_EQ(withoutButtons(replayed.report), withoutButtons(played.report));
    }
}

}  // namespace
}  // namespace quorvex::test
