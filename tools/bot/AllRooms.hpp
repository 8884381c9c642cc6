#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bot/RoomVersion.hpp"

namespace bot {

// What one search reported, read back from its JSON line.
struct Verdict {
    RoomVersion version;
    bool crossed = false;
    std::string exit, reason;
    std::uint64_t steps = 0;
    double seconds = 0;

    static Verdict read(const RoomVersion& version, const std::string& json);
};

// Every version of every pooled layout, plain and mirrored, searched by one
// bot process each, `jobs` at a time; the verdicts become the table of
// docs/levels.md.
class AllRooms {
public:
    static constexpr std::int32_t DEFAULT_JOBS = 8;
    static constexpr const char* HEADING = "## Crossed by the bot";

    // Each version's found input goes to `<inputs>/<version>.txt`.
    AllRooms(std::string program, std::string assets, std::filesystem::path inputs,
             std::int32_t jobs)
        : program_(std::move(program)),
          assets_(std::move(assets)),
          inputs_(std::move(inputs)),
          jobs_(jobs) {}

    // Runs them all, prints one JSON line each as they finish and a summary,
    // and puts the table under HEADING in `doc` (replacing the old one).
    // True when every version was crossed.
    bool write(const std::filesystem::path& doc);
    // Runs the unmirrored versions the table in `doc` has crossed (and any it
    // lacks): true unless one of them is crossed no more (or is missing).
    bool check(const std::filesystem::path& doc);

    // The section: a summary line and one row per version, mirrored beside plain.
    static std::string table(const std::vector<Verdict>& verdicts, double seconds,
                             std::int32_t jobs);
    // `doc` with its section under HEADING replaced by `section` (or added at the end).
    static std::string withSection(const std::string& doc, const std::string& section);
    // The table's plain column of `doc`: crossed or not, by version name.
    static std::map<std::string, bool> tabled(const std::string& doc);

private:
    // One bot process per version, `jobs_` at a time, each line printed as it comes.
    std::vector<Verdict> run(const std::vector<RoomVersion>& versions) const;

    std::string program_, assets_;
    std::filesystem::path inputs_;
    std::int32_t jobs_;
};

}  // namespace bot
