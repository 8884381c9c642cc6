/*
 * Turns the local scores and achievements into lines of text for ServiceOverlay, and passes
 * notices and the exit question on to it. install() has to run before the services can reach these
 * screens, as it sets the shared ServiceScreens pointer and the advert player. The object holds no
 * data of its own; each list is read afresh when it is opened.
 */
#include "ui/DesktopServiceScreens.hpp"

#include <string>
#include <vector>

#include "engine/App.hpp"
#include "services/Achievements.hpp"
#include "services/AdvertService.hpp"
#include "services/GameServices.hpp"
#include "services/LocalGamesService.hpp"
#include "ui/AdvertSimulator.hpp"
#include "ui/ServiceOverlay.hpp"

namespace quorvex {

namespace {
constexpr engine::Color DONE{1, 0.85f, 0.3f, 1};
constexpr engine::Color OPEN{0.55f, 0.58f, 0.66f, 1};

// "SCORE_10_ALL_COINS" as "SCORE 10 ALL COINS".
std::string spoken(std::string_view name) {
    std::string s(name);
    for (char& c : s)
        if (c == '_') c = ' ';
    return s;
}
}  // namespace

void DesktopServiceScreens::showLeaderboard() {
    std::vector<ServiceOverlay::Line> lines;
    const auto scores = LocalGamesService::scores(GameServices::leaderboardId());
    for (std::size_t i = 0; i < scores.size(); ++i)
        lines.push_back({std::to_string(i + 1) + ".  " + std::to_string(scores[i])});
    // An empty table still gets one line, so the list never opens blank.
    if (lines.empty()) lines.push_back({std::string(NO_SCORES), OPEN});
    ServiceOverlay::showList("LEADERBOARD", lines);
}

void DesktopServiceScreens::showAchievements() {
    std::vector<ServiceOverlay::Line> lines;
    const auto ids = Achievements::achievements();
    // The index pairs each id with its entry in NAMES, so both must keep the same order; skipped
    // ids still use up their index.
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (ids[i].empty()) continue;  // nobody can earn it
        const bool done = LocalGamesService::completed(ids[i]);
        lines.push_back({spoken(Achievements::NAMES[i]), done ? DONE : OPEN});
    }
    ServiceOverlay::showList("ACHIEVEMENTS", lines);
}

void DesktopServiceScreens::showNotice(std::string_view text) { ServiceOverlay::showNotice(text); }

void DesktopServiceScreens::confirmExit() {
    ServiceOverlay::showQuestion(EXIT_QUESTION, [] { engine::App::quit(); });
}

void DesktopServiceScreens::install() {
    // A function-local static lives until the program ends, so the installed pointer stays valid.
    static DesktopServiceScreens screens;
    ServiceScreens::installed = &screens;
    AdvertService::setPlayer(AdvertSimulator::play);
}

}  // namespace quorvex
