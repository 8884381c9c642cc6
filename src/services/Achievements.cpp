#include "services/Achievements.hpp"

namespace quorvex {

namespace {
std::vector<Achievements::ACHIEVEMENTS>& store() {
    static std::vector<Achievements::ACHIEVEMENTS> reports;
    return reports;
}
}  // namespace

void Achievements::report(ACHIEVEMENTS id) { store().push_back(id); }

const std::vector<Achievements::ACHIEVEMENTS>& Achievements::reported() { return store(); }

void Achievements::clearReported() { store().clear(); }

}  // namespace quorvex
