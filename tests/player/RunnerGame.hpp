#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.hpp"
#include "engine/App.hpp"
#include "engine/Input.hpp"
#include "engine/Log.hpp"
#include "engine/Rigidbody.hpp"
#include "engine/Settings.hpp"
#include "engine/Time.hpp"
#include "game/GameController.hpp"
#include "game/Persistent.hpp"
#include "game/ProgressKeys.hpp"
#include "objects/CloudPlatform.hpp"
#include "objects/Coin.hpp"
#include "objects/CrumbleTile.hpp"
#include "objects/Door.hpp"
#include "objects/SpringTile.hpp"
#include "player/Character.hpp"
#include "scenes/GameScenes.hpp"
#include "services/Achievements.hpp"

namespace quorvex::test {

// A layout drawn as 32 rows of 14 characters, one grid per layer.
//   tiles:  '#' wall, 'S' spring, 'C' crumbling tile, 'D' door (the two
//           cells below it stay '.')
//   active: '@' the character, 'c' coin, '_' cloud platform
//   flags:  'X' exit marker, 'H' the cell's tile only in the hard version
// `objects` adds active-layer letters (e.g. {'m', "moving_tile"}) and
// `tileObjects` tile-layer ones (e.g. {'U', "spikeball_tunnel_mouth**"}); `extra`
// holds further children of the level element (paths, see pathXml), written
// after the layers.
struct Layout {
    std::vector<std::string> tiles, active, flags;
    std::map<char, std::string> objects = {};
    std::string extra = {};
    std::map<char, std::string> tileObjects = {};
};

inline std::string layerText(const std::vector<std::string>& rows,
                             const std::map<char, std::string>& names) {
    std::string text;
    for (int r = 0; r < 32; ++r) {
        for (int c = 0; c < 14; ++c) {
            const char ch =
                r < static_cast<int>(rows.size()) && c < static_cast<int>(rows[r].size())
                    ? rows[r][c]
                    : '.';
            const auto it = names.find(ch);
            if (!text.empty()) text += ",";
            text += it == names.end() ? "-" : it->second;
        }
    }
    return text;
}

inline std::string levelXml(const Layout& l) {
    std::map<char, std::string> tileNames = {
        {'#', "16"}, {'S', "spring_tile"}, {'C', "tile_crumble"}, {'D', "tile_door"}};
    tileNames.insert(l.tileObjects.begin(), l.tileObjects.end());
    const std::string t = layerText(l.tiles, tileNames);
    std::map<char, std::string> activeNames = {
        {'@', "character"}, {'c', "coin"}, {'_', "cloud_platform"}};
    activeNames.insert(l.objects.begin(), l.objects.end());
    const std::string a = layerText(l.active, activeNames);
    const std::string f = layerText(l.flags, {{'X', "exit"}, {'H', "flag_hard"}});
    return "<?xml version=\"1.0\"?>\n<level w=\"14\" h=\"32\" d1=\"0\" "
           "d2=\"0\"><b>back_1:448</b><t>" +
           t + "</t><a>" + a + "</a><f>" + f + "</f>" + l.extra + "</level>\n";
}

// The path of the active-layer cell (column, row): points as (column, row).
inline std::string pathXml(int column, int row, const std::vector<engine::Vec2>& points) {
    std::string pts;
    for (const engine::Vec2 p : points) {
        if (!pts.empty()) pts += ">";
        pts += "[" + std::to_string(static_cast<int>(p.x)) + "," +
               std::to_string(static_cast<int>(p.y)) + "]";
    }
    return "<path x=\"" + std::to_string(column) + "\" y=\"" + std::to_string(row) + "\" pts=\"" +
           pts + "\"/>";
}

// The headless game whose start room is a layout of the test's own: an asset
// root of its own shares the build's art, sound and levels except the start
// room. One rendered frame is one fixed step at the start's time scale.
class RunnerGame : public ::testing::Test {
protected:
    static constexpr const char* START_ROOM = "room_start_dressed.xml";

    void SetUp() override {
        engine::App::resetForTests();
        std::filesystem::create_directories(root / "levels");
        const std::filesystem::path assets = QUORVEX_ASSET_DIR;
        for (const auto& entry : std::filesystem::directory_iterator(assets)) {
            if (entry.path().filename() != "levels")
                std::filesystem::create_directory_symlink(entry.path(),
                                                          root / entry.path().filename());
        }
        // Copied: level files are never read through a link out of the root.
        for (const auto& entry : std::filesystem::directory_iterator(assets / "levels")) {
            if (entry.path().filename() != START_ROOM)
                std::filesystem::copy_file(entry.path(), root / "levels" / entry.path().filename());
        }
        GameController::progress = {};
        Achievements::clearReported();
    }
    void TearDown() override {
        app.reset();
        engine::App::resetForTests();
    }

    // Starts the game in `layout` with scripted input (the input-script
    // format), the given character upgraded with its power-up if asked.
    void start(const Layout& layout, const std::string& script = {},
               Character::CHARACTERS who = Character::BLUE_RODENT, bool upgradedPowerup = false) {
        std::ofstream(root / "levels" / START_ROOM, std::ios::binary) << levelXml(layout);
        std::ofstream(root / "input.txt", std::ios::binary) << script;
        // The scene start reloads the chosen character from the store.
        engine::Settings::open(root / "data");
        engine::Settings::setInt(ProgressKeys::CHARACTER, who);
        engine::Settings::save();
        engine::Settings::close();
        if (upgradedPowerup) GameController::upgraded[static_cast<std::size_t>(who)] = 1;
        registerScenes();
        engine::AppOptions options;
        options.headless = true;
        options.seed = 3;
        options.assetDir = root;
        options.dataDir = root / "data";
        options.inputScript = root / "input.txt";
        app = std::make_unique<engine::App>(options);
        ASSERT_TRUE(app->start("game"));
        ASSERT_TRUE(GameController::instance);
        ASSERT_TRUE(controller().character);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) app->runFrame();
    }
    // Frames until `done` holds, at most `limit`; returns how many ran.
    template <class Done>
    int framesUntil(Done done, int limit = 600) {
        int n = 0;
        while (!done() && n < limit) {
            app->runFrame();
            ++n;
        }
        return n;
    }
    // The index (from 0) of the frame after which `done` first held.
    template <class Done>
    int frameWhen(Done done) {
        framesUntil(done);
        return static_cast<int>(engine::Time::frameCount()) - 1;
    }
    void landFirst() {
        framesUntil([&] { return hero().grounded; });
        ASSERT_TRUE(hero().grounded);
    }

    GameController& controller() { return *GameController::instance; }
    Character& hero() { return *dynamic_cast<Character*>(controller().character.get()); }
    engine::Vec2 velocity() { return hero().body()->velocity(); }
    engine::Vec3 position() { return hero().gameObject().position(); }

    const testing_support::TempDir temp{"quorvex-runner"};
    const std::filesystem::path root = temp.path();
    std::unique_ptr<engine::App> app;
};

// A closed box: floor at row 24 (its top at y = -6), walls in columns 0 and 13.
inline Layout boxRoom(std::vector<std::string> active = {}) {
    Layout l;
    l.tiles.assign(32, "#............#");
    for (int r = 24; r < 32; ++r) l.tiles[r] = "##############";
    active.resize(32, "..............");
    l.active = active;
    return l;
}

}  // namespace quorvex::test
