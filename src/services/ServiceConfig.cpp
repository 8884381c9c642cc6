/*
 * Holds the configured values in one process-wide map that load() refills and get() reads. Until
 * load() has run, every lookup gives the caller's default.
 */
#include "services/ServiceConfig.hpp"

#include <cstdlib>
#include <fstream>
#include <map>

#include "engine/Log.hpp"
#include "engine/Text.hpp"

namespace quorvex {

namespace {
std::map<std::string, std::string, std::less<>>& values() {
    static std::map<std::string, std::string, std::less<>> v;
    return v;
}
}  // namespace

// A variable that is set but empty counts as unset. With neither set, the path is relative to the
// working directory.
std::filesystem::path ServiceConfig::defaultFile() {
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".config";
    return base / "quorvex" / FILE_NAME;
}

void ServiceConfig::load(const std::filesystem::path& file) {
    clear();
    std::ifstream in(file);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        const std::string_view text = engine::trim(line);
        if (text.empty() || text.front() == '#') continue;
        const std::size_t eq = text.find('=');
        if (eq == std::string_view::npos) {
            engine::Log::write(file.filename().string() + ":" + std::to_string(number) +
                               ": no '=' in the line");
            continue;
        }
        // Splitting at the first '=' leaves later ones in the value, as in a web address with a
        // query. A repeated key keeps its last value.
        values()[std::string(engine::trim(text.substr(0, eq)))] =
            std::string(engine::trim(text.substr(eq + 1)));
    }
}

std::string ServiceConfig::get(std::string_view key, std::string_view defaultValue) {
    // A key present with nothing after its '=' counts as found, so its empty value is returned and
    // not the default.
    const auto found = values().find(key);
    return std::string(found == values().end() ? defaultValue : std::string_view(found->second));
}

void ServiceConfig::clear() { values().clear(); }

}  // namespace quorvex
