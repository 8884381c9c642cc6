/*
 * Searches room versions by starting a bot process for each, and keeps the outcomes as a Markdown
 * table inside a document. write() turns the verdicts of a full run into a section and splices it
 * into the document; check() reads that table back and reruns versions against it. Both go through
 * run(), whose threads share an index counter and a printing lock. The table's text is the only
 * stored record, so table() and tabled() have to agree on its format.
 */
#include "bot/AllRooms.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <regex>
#include <sstream>
#include <string_view>
#include <thread>

namespace bot {

namespace {

// Finds the key by regular expression rather than by parsing JSON, so it expects exactly one space
// after the colon. `value` must hold a capture group, since group 1 is what comes back; a missing
// key gives an empty string.
std::string field(const std::string& json, const std::string& key, const std::string& value) {
    std::smatch m;
    if (std::regex_search(json, m, std::regex("\"" + key + "\": " + value))) return m[1];
    return {};
}

std::string quoted(const std::string& text) { return "'" + text + "'"; }

// The JSON line a bot process printed for one version.
std::string runOne(const std::string& program, const std::string& assets,
                   const std::filesystem::path& inputs, const RoomVersion& version) {
    const std::string command =
        quoted(program) + " --room " + version.text() + " --assets " + quoted(assets) + " --out " +
        quoted((inputs / (version.text() + ".txt")).string()) + " 2>/dev/null";
    // Stays empty if the process cannot be started, which Verdict::read then reports as a bot that
    // printed nothing.
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        pclose(pipe);
    }
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

// Written by cell() and looked for by tabled(): changing it makes the failures in an existing
// table read as crossed.
constexpr std::string_view NOT_CROSSED = "**no**";

// A null verdict means this half of the row was not run, and leaves the cell blank.
std::string cell(const Verdict* v) {
    if (!v) return "";
    if (v->crossed) return v->exit + " in " + std::to_string(v->steps) + " frames";
    return std::string(NOT_CROSSED) + ": " + v->reason;
}

// A file that cannot be opened reads as empty text, so write() can start a new document.
std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

Verdict Verdict::read(const RoomVersion& version, const std::string& json) {
    Verdict v;
    v.version = version;
    // A missing field compares unequal to "true", so empty or cut-off output counts as not
    // crossed.
    v.crossed = field(json, "crossed", "(true|false)") == "true";
    v.exit = field(json, "exit", "\"([A-Z]*)\"");
    v.reason = field(json, "reason", "\"([^\"]*)\"");
    if (json.empty()) v.reason = "the bot printed nothing (crashed?)";
    const std::string steps = field(json, "steps", "([0-9]+)");
    const std::string seconds = field(json, "seconds", "([0-9.]+)");
    v.steps = steps.empty() ? 0 : std::stoull(steps);
    v.seconds = seconds.empty() ? 0 : std::stod(seconds);
    return v;
}

std::vector<Verdict> AllRooms::run(const std::vector<RoomVersion>& versions) const {
    std::filesystem::create_directories(inputs_);
    // Sized before the threads start: each worker fills its own element without a lock, and the
    // results keep the order of `versions` whatever order the processes finish in.
    std::vector<Verdict> verdicts(versions.size());
    std::atomic<std::size_t> next = 0;
    std::mutex printing;
    std::vector<std::thread> workers;
    for (std::int32_t j = 0; j < jobs_; ++j) {
        workers.emplace_back([&] {
            // The atomic increment hands each index to one worker, so a slow search holds up just
            // its own thread while the others take the remaining versions.
            for (std::size_t i = next++; i < versions.size(); i = next++) {
                const std::string json = runOne(program_, assets_, inputs_, versions[i]);
                verdicts[i] = Verdict::read(versions[i], json);
                // Taken after the search, so that the lock covers printing alone and the searches
                // still overlap.
                const std::lock_guard lock(printing);
                std::printf("%s\n", json.c_str());
                std::fflush(stdout);
            }
        });
    }
    for (std::thread& w : workers) w.join();
    return verdicts;
}

bool AllRooms::write(const std::filesystem::path& doc) {
    const auto began = std::chrono::steady_clock::now();
    const std::vector<Verdict> verdicts = run(RoomVersion::all(true));
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    const std::string section = table(verdicts, seconds, jobs_);
    // Read before the write opens (and empties) the file.
    const std::string updated = withSection(readText(doc), section);
    std::ofstream(doc, std::ios::binary) << updated;
    // Prints the heading and summary, stopping at the line break before the first table row.
    std::fputs(section.substr(0, section.find("\n|")).c_str(), stdout);
    std::fputs("\n", stdout);
    return std::all_of(verdicts.begin(), verdicts.end(),
                       [](const Verdict& v) { return v.crossed; });
}

bool AllRooms::check(const std::filesystem::path& doc) {
    const std::map<std::string, bool> expected = tabled(readText(doc));
    // Versions the table has not crossed would only spend the search's whole
    // budget; `--all` is where they are tried again.
    std::vector<RoomVersion> versions;
    // With one row crossed, one marked as not crossed and one version without a row, the first and
    // third are run. The third then fails the check whatever its verdict, because it has no row.
    for (const RoomVersion& v : RoomVersion::all(false)) {
        const auto row = expected.find(v.text());
        if (row == expected.end() || row->second) versions.push_back(v);
    }
    bool ok = true;
    for (const Verdict& v : run(versions)) {
        if (!expected.contains(v.version.text())) {
            std::printf("%s: not in the table of %s\n", v.version.text().c_str(),
                        doc.string().c_str());
            ok = false;
        } else if (!v.crossed) {
            std::printf("%s: crossed no more: %s\n", v.version.text().c_str(), v.reason.c_str());
            ok = false;
        }
    }
    std::printf("%zu versions held to the table, %s\n", versions.size(),
                ok ? "all crossed" : "FAILED");
    return ok;
}

std::map<std::string, bool> AllRooms::tabled(const std::string& doc) {
    std::map<std::string, bool> out;
    const std::size_t at = doc.find(std::string(HEADING) + "\n");
    if (at == std::string::npos) return out;
    std::istringstream lines(doc.substr(at));
    std::string line;
    // Skips the section's own heading, which also starts with "## " and would end the loop below
    // at once.
    std::getline(lines, line);
    // Captures the version name and the plain cell; the mirrored cell is ignored. The header and
    // separator rows match too, hence the name tests in the loop.
    const std::regex row(R"(^\| ([^ |]+) \| ([^|]*) \|)");
    while (std::getline(lines, line) && !line.starts_with("## ")) {
        std::smatch m;
        if (std::regex_search(line, m, row) && m[1] != "Version" && m[1] != "---")
            out[m[1]] = !std::string(m[2]).starts_with(NOT_CROSSED);
    }
    return out;
}

std::string AllRooms::table(const std::vector<Verdict>& verdicts, double seconds,
                            std::int32_t jobs) {
    // Rows by layout version, in the catalogue's order; mirrored beside plain.
    std::vector<std::string> order;
    // The map sorts by name, so `order` remembers when each key first appeared. The pointers refer
    // into `verdicts`, which must stay unchanged until the rows are written.
    std::map<std::string, std::pair<const Verdict*, const Verdict*>> rows;
    std::size_t plain = 0, plainCrossed = 0, mirrored = 0, mirroredCrossed = 0;
    for (const Verdict& v : verdicts) {
        // Clearing the flag gives both variants the same key, so they land in one row.
        RoomVersion unmirrored = v.version;
        unmirrored.mirrored = false;
        const std::string key = unmirrored.text();
        if (!rows.contains(key)) order.push_back(key);
        auto& row = rows[key];
        (v.version.mirrored ? row.second : row.first) = &v;
        (v.version.mirrored ? mirrored : plain) += 1;
        (v.version.mirrored ? mirroredCrossed : plainCrossed) += v.crossed ? 1 : 0;
    }
    char summary[256];
    std::snprintf(summary, sizeof summary,
                  "The bot crossed %zu of %zu layout versions and %zu of %zu mirrored ones with "
                  "the plain character (`quorvex-bot --all`, %d jobs, %.0f s).",
                  plainCrossed, plain, mirroredCrossed, mirrored, jobs, seconds);
    std::string out = std::string(HEADING) + "\n\n" + summary + "\n\n";
    out += "| Version | Plain | Mirrored |\n| --- | --- | --- |\n";
    for (const std::string& key : order) {
        const auto& [p, m] = rows[key];
        out += "| " + key + " | " + cell(p) + " | " + cell(m) + " |\n";
    }
    return out;
}

std::string AllRooms::withSection(const std::string& doc, const std::string& section) {
    const std::string heading = std::string(HEADING) + "\n";
    const std::size_t at = doc.find(heading);
    if (at == std::string::npos) return doc + (doc.empty() ? "" : "\n") + section;
    // The search starts past the section's own heading. The match begins at the line break before
    // the next heading, so the blank line between the sections survives each replacement.
    const std::size_t end = doc.find("\n## ", at + heading.size());
    return doc.substr(0, at) + section + (end == std::string::npos ? "" : doc.substr(end));
}

}  // namespace bot
