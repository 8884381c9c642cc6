// levelcheck: checks every level file of the catalogue with the game's own
// reader: presence, the opening convention, exits, sealing, objects, the
// difficulty rules over the whole catalogue, and crossability by the runner
// model. Prints one line per problem naming the file and the cell.
//
//   levelcheck [--table] ASSET_DIR      (ASSET_DIR holds levels/room_*.xml)
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "engine/Log.hpp"
#include "engine/Resources.hpp"
#include "levels/RoomRules.hpp"
#include "rooms/RoomCatalogue.hpp"

namespace {

using quorvex::RoomCatalogue;

// Layouts with a hard version over the three lists.
constexpr int HARD_VERSIONS = 40;

// One catalogue layout to check. The name is a view, so the catalogue's own text must outlive the
// entry; inLists decides whether a hard version is counted or reported as a problem.
struct Entry {
    std::string_view name;
    levels::Entrance entrance;
    const char* list;
    bool inLists;
};

// Builds the list in a fixed order, which is also the order of the table rows.
std::vector<Entry> catalogue() {
    std::vector<Entry> all;
    for (auto n : RoomCatalogue::sideTopNames)
        all.push_back({n, levels::Entrance::SIDE_TOP, "side-top", true});
    for (auto n : RoomCatalogue::sideBottomNames)
        all.push_back({n, levels::Entrance::SIDE_BOTTOM, "side-bottom", true});
    for (auto n : RoomCatalogue::topNames) all.push_back({n, levels::Entrance::TOP, "top", true});
    all.push_back({RoomCatalogue::START_ROOM_NAME, levels::Entrance::START, "start", false});
    const levels::Entrance bonus[] = {levels::Entrance::SIDE_BOTTOM, levels::Entrance::SIDE_TOP,
                                      levels::Entrance::TOP};
    // Bonus rooms get their entrance by position, so the array above must have an entry for each
    // name and stay in the same order.
    for (std::size_t i = 0; i < RoomCatalogue::bonusRoomNames.size(); ++i)
        all.push_back({RoomCatalogue::bonusRoomNames[i], bonus[i], "bonus", false});
    return all;
}

std::string exitList(const quorvex::RoomData& room) {
    std::string s;
    for (const auto e : room.exits)
        s += std::string(s.empty() ? "" : " ") + levels::RoomRules::exitName(e);
    return s;
}

}  // namespace

// Loads all layouts one after another, checks them in parallel, then reports in catalogue order.
// Returns 2 for bad usage, 1 if there is any problem and 0 if there is none.
int main(int argc, char** argv) {
    bool table = false;
    std::filesystem::path assets;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--table")
            table = true;
        else
            assets = arg;
    }
    if (assets.empty()) {
        std::fprintf(stderr, "usage: levelcheck [--table] ASSET_DIR\n");
        return 2;
    }
    engine::Log::setEcho(false);
    // Set before the loading loop, since RoomData::create is handed just a layout name.
    engine::Resources::setRoot(assets);
    const auto started = std::chrono::steady_clock::now();

    std::vector<levels::Problem> problems;
    int hardVersions = 0, present = 0;
    if (table) {
        std::printf(
            "| Layout | List | d1 | d2 | Theme | Exits |\n| --- | --- | --- | --- | --- | --- |\n");
    }
    // Reading goes through the shared log one file at a time; the rules and
    // the runner model only read their layout, so they run side by side.
    struct Loaded {
        Entry entry;
        std::string file;
        quorvex::RoomData room;
    };
    // Must be complete before the first check starts: the tasks hold references to its elements,
    // and a later push_back could move them.
    std::vector<Loaded> loaded;
    for (const Entry& entry : catalogue()) {
        const std::string file =
            (assets / "levels" / ("room_" + std::string(entry.name) + ".xml")).string();
        if (!std::filesystem::exists(file)) {
            problems.push_back(
                {file, std::nullopt, "missing: every catalogue layout needs its level file"});
            // A missing file is reported but not loaded, so it gets no table row and no rule
            // checks.
            continue;
        }
        ++present;
        // A fresh capture for each file, so every reader message is reported under the file that
        // caused it.
        engine::Log::Capture reader;
        quorvex::RoomData room = quorvex::RoomData::create(entry.name);
        for (const std::string& line : reader.lines())
            problems.push_back({file, std::nullopt, "reader: " + line});
        const bool hard = room.difficulty2 > room.difficulty1;
        if (entry.inLists && hard) ++hardVersions;
        if (!entry.inLists && hard)
            problems.push_back(
                {file, std::nullopt, "the start and bonus rooms have one version (d1 == d2)"});
        // The room is moved away here, so everything that needs its difficulties has to come
        // earlier in the loop.
        loaded.push_back({entry, file, std::move(room)});
    }
    // Declared after loaded and so destroyed before it. Futures from std::async wait for their
    // task when destroyed, so no task outlives the rooms it reads, even if get() throws.
    std::vector<std::future<std::vector<levels::Problem>>> checks;
    for (const Loaded& l : loaded)
        checks.push_back(std::async(std::launch::async, [&l] {
            return levels::RoomRules(l.room, l.entry.entrance, l.file).check();
        }));
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        // Waits for each check in turn, so the output order does not depend on which task finishes
        // first.
        for (auto& p : checks[i].get()) problems.push_back(std::move(p));
        const Loaded& l = loaded[i];
        if (table)
            std::printf("| %s | %s | %d | %d | %d | %s |\n", std::string(l.entry.name).c_str(),
                        l.entry.list, l.room.difficulty1, l.room.difficulty2, l.room.theme,
                        exitList(l.room).c_str());
    }
    // A missing file cannot add to the count, so losing a layout with a hard version causes this
    // problem as well as its own.
    if (hardVersions != HARD_VERSIONS)
        problems.push_back({assets.string(), std::nullopt,
                            std::to_string(hardVersions) +
                                " layouts have a hard version; the catalogue needs exactly " +
                                std::to_string(HARD_VERSIONS)});
    // With --table, standard output holds the table alone and problems go to the error stream.
    for (const auto& p : problems) std::fprintf(table ? stderr : stdout, "%s\n", p.text().c_str());
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started);
    // The summary goes to the error stream in both modes, keeping it out of redirected output.
    std::fprintf(
        stderr,
        "levelcheck: %d of %zu files present, %d with a hard version, %zu problem(s), %lld ms\n",
        present, catalogue().size(), hardVersions, problems.size(),
        static_cast<long long>(ms.count()));
    return problems.empty() ? 0 : 1;
}
