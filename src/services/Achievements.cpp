/*
 * Turns an achievement into its service identifier, configured or default, and passes it to
 * GameServices. Each report is also appended to one program-wide list, repeats included, until
 * clearReported empties it.
 */
#include "services/Achievements.hpp"

#include <cctype>

#include "services/GameServices.hpp"
#include "services/ServiceConfig.hpp"

namespace quorvex {

namespace {
std::vector<Achievements::ACHIEVEMENTS>& store() {
    static std::vector<Achievements::ACHIEVEMENTS> reports;
    return reports;
}
}  // namespace

std::string Achievements::defaultIdentifier(ACHIEVEMENTS id) {
    if (id == SCORE_10_NO_COIN) return {};
    std::string name(NAMES[static_cast<std::size_t>(id)]);
    // The cast to unsigned char matters because tolower is undefined for negative char values.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "quorvex_" + name;
}

// Built afresh on each call, so every report asks ServiceConfig again.
std::array<std::string, Achievements::COUNT> Achievements::achievements() {
    std::array<std::string, COUNT> ids;
    for (std::size_t i = 0; i < COUNT; ++i) {
        const auto id = static_cast<ACHIEVEMENTS>(i);
        ids[i] = ServiceConfig::get(std::string(ID_KEY_PREFIX) + std::string(NAMES[i]),
                                    defaultIdentifier(id));
    }
    return ids;
}

void Achievements::report(ACHIEVEMENTS id) {
    // The value also indexes the identifiers, so it must be one of the enumerators.
    store().push_back(id);
    GameServices::ReportAchievement(achievements()[static_cast<std::size_t>(id)]);
}

const std::vector<Achievements::ACHIEVEMENTS>& Achievements::reported() { return store(); }

void Achievements::clearReported() { store().clear(); }

}  // namespace quorvex
