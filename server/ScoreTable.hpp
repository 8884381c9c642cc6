#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace quorvex {

// The table of best scores, one per player name and game, in one SQLite
// file, with the server's settings beside it. Every statement is prepared
// once with bound parameters. Safe to call from the server's threads: one
// connection, one lock.
class ScoreTable {
public:
    struct Entry {
        std::int32_t rank = 0;  // 1 = best
        std::int32_t score = 0;
        std::string name;
    };

    // Null, with `error` set, when the file cannot be opened or set up.
    static std::unique_ptr<ScoreTable> open(const std::filesystem::path& file, std::string& error);
    ~ScoreTable();
    ScoreTable(const ScoreTable&) = delete;
    ScoreTable& operator=(const ScoreTable&) = delete;

    // Keeps `score` for the name unless it already has one as high; true
    // when the table changed. Equal scores rank by who reached them first.
    bool submit(std::string_view game, std::string_view name, std::int32_t score);
    // Up to `count` entries from `firstRank` on, best first.
    std::vector<Entry> page(std::string_view game, std::int32_t firstRank, std::int32_t count);
    // The stored setting, else `fallback`.
    std::string setting(std::string_view key, std::string_view fallback);
    bool setSetting(std::string_view key, std::string_view value);

private:
    ScoreTable() = default;
    bool prepare(std::string& error);

    std::mutex lock_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* submit_ = nullptr;
    sqlite3_stmt* page_ = nullptr;
    sqlite3_stmt* setting_ = nullptr;
    sqlite3_stmt* setSetting_ = nullptr;
    std::int64_t clock_ = 0;  // submission order, for ties
};

}  // namespace quorvex
