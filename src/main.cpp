/*
 * Runs the program from command line to exit code. Options are parsed first, and the ones that
 * only print something return at once. The requested start is then checked and stored for the
 * first game scene, the assets are verified, and the engine takes over. A bad command line exits
 * with 2, a failure to start with 1, and otherwise the engine's run decides the code.
 */
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/App.hpp"
#include "engine/DefaultAssetDir.hpp"
#include "engine/Json.hpp"
#include "engine/Resources.hpp"
#include "engine/Scenes.hpp"
#include "game/GameReport.hpp"
#include "game/RunStart.hpp"
#include "player/CharacterReport.hpp"
#include "rooms/RoomCatalogue.hpp"
#include "scenes/GameAssets.hpp"
#include "scenes/GameScenes.hpp"
#include "services/HighScore.hpp"
#include "services/ServiceConfig.hpp"
#include "ui/HighscoresPanel.hpp"
#include "ui/SimpleButton.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = engine::AppOptions::parse(args, error);
    if (!options) {
        std::fprintf(stderr, "quorvex: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(engine::AppOptions::usage().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("quorvex %s\n", QUORVEX_VERSION);
        return 0;
    }
    // The layout names are available before the asset directory is known, so this listing works
    // without assets. They are string views, hence the explicit length in the format.
    if (options->listRooms) {
        for (std::string_view name : quorvex::RoomCatalogue::allNames())
            std::printf("%.*s\n", static_cast<int>(name.size()), name.data());
        return 0;
    }
    // Stores the start in RunStart::chosen, where it waits until a game scene applies it.
    if (!quorvex::RunStart::choose(options->room, options->score, error)) {
        std::fprintf(stderr, "quorvex: %s\n", error.c_str());
        return 2;
    }
    quorvex::HighscoresPanel::openAtStart = options->highscores;
    if (options->scoresUrl) quorvex::HighScore::serverOverride = options->scoresUrl;
    // A run asked for by its room or score, or the high-score table, starts in
    // the game itself.
    std::string_view scene =
        options->room || options->score || options->highscores ? "game" : quorvex::firstScene;
    // An explicit scene wins over the one implied by a room, a score or the high-score table.
    if (options->scene) {
        const auto named = quorvex::sceneForOption(*options->scene);
        if (!named) {
            std::fprintf(stderr, "quorvex: unknown scene '%s' (intro, title or game)\n",
                         options->scene->c_str());
            return 2;
        }
        scene = *named;
    }
    // Filled in before the checks below, which dereference it.
    if (!options->assetDir) options->assetDir = engine::defaultAssetDir();
    quorvex::ServiceConfig::load(quorvex::ServiceConfig::defaultFile());
    quorvex::registerScenes();
    // The directory is checked before it becomes the resource root, so a bad one ends the program
    // with a message before the engine is constructed.
    if (const auto problem = quorvex::GameAssets::problem(*options->assetDir)) {
        std::fprintf(stderr, "quorvex: %s\n", problem->c_str());
        return 1;
    }
    engine::Resources::setRoot(*options->assetDir);
    if (const auto problem = quorvex::RoomCatalogue::startProblem(options->room)) {
        std::fprintf(stderr, "quorvex: cannot start: %s\n", problem->c_str());
        return 1;
    }
    engine::App app(*options);
    // Values go into the report as raw JSON, so the scene name is quoted here, while the two
    // reportJson() results are stored as they come.
    app.reportFields = [](std::map<std::string, std::string>& fields) {
        quorvex::addGameReportFields(fields);
        quorvex::addCharacterReportFields(fields);
        fields["buttons"] = quorvex::SimpleButton::reportJson();
        fields["highscoreLines"] = quorvex::HighscoresPanel::reportJson();
        fields["scene"] = engine::jsonString(quorvex::sceneOptionName(engine::Scenes::current()));
    };
    if (!app.start(scene)) return 1;
    return app.run();
}
