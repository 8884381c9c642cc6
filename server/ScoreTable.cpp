/*
 * Keeps the best scores and the settings in one SQLite file. open() connects, creates the tables,
 * prepares the four shared statements and picks up the submission counter. The public calls then
 * take the lock, bind their values, step a statement and copy the results out. The lock covers the
 * statements, the connection's change count and clock_, since a prepared statement can serve one
 * caller at a time.
 */
#include "ScoreTable.hpp"

#include <sqlite3.h>

namespace quorvex {

namespace {

// The primary key is what ON CONFLICT in SUBMIT relies on, and the index follows the order of
// PAGE. The reached column holds a number from clock_, not a time of day.
constexpr const char* SCHEMA =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=NORMAL;"
    "CREATE TABLE IF NOT EXISTS scores(game TEXT NOT NULL, name TEXT NOT NULL,"
    " score INTEGER NOT NULL, reached INTEGER NOT NULL, PRIMARY KEY(game, name));"
    "CREATE INDEX IF NOT EXISTS scores_by_rank ON scores(game, score DESC, reached);"
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value TEXT NOT NULL);";

// With 500 stored, a new 500 or 400 fails the WHERE and leaves the row and its place among ties
// alone; 600 replaces both columns.
constexpr const char* SUBMIT =
    "INSERT INTO scores(game, name, score, reached) VALUES(?1, ?2, ?3, ?4)"
    " ON CONFLICT(game, name) DO UPDATE SET score = excluded.score, reached = excluded.reached"
    " WHERE excluded.score > scores.score";
constexpr const char* PAGE =
    "SELECT score, name FROM scores WHERE game = ?1"
    " ORDER BY score DESC, reached, name LIMIT ?2 OFFSET ?3";
constexpr const char* SETTING = "SELECT value FROM settings WHERE key = ?1";
constexpr const char* SET_SETTING =
    "INSERT INTO settings(key, value) VALUES(?1, ?2)"
    " ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* LAST_REACHED = "SELECT coalesce(max(reached), 0) FROM scores";

void bindText(sqlite3_stmt* s, int at, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive this call. The
    // length is passed because a view need not end in a zero byte.
    sqlite3_bind_text(s, at, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Resets the statement however its caller leaves.
struct Using {
    sqlite3_stmt* s;
    // A stepped statement must be reset before it is bound again. Callers declare this after the
    // lock guard, so it is destroyed first and the reset happens under the lock.
    ~Using() {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
};

}  // namespace

std::unique_ptr<ScoreTable> ScoreTable::open(const std::filesystem::path& file,
                                             std::string& error) {
    std::unique_ptr<ScoreTable> table(new ScoreTable);
    // SQLite usually provides a handle even when opening fails: the message is read from it, and
    // the destructor closes it on the early return.
    if (sqlite3_open(file.c_str(), &table->db_) != SQLITE_OK) {
        error = "cannot open " + file.string() + ": " + sqlite3_errmsg(table->db_);
        return nullptr;
    }
    sqlite3_busy_timeout(table->db_, 2000);
    if (!table->prepare(error)) return nullptr;
    return table;
}

bool ScoreTable::prepare(std::string& error) {
    char* message = nullptr;
    // The tables come first, since preparing a statement that names a missing table fails.
    if (sqlite3_exec(db_, SCHEMA, nullptr, nullptr, &message) != SQLITE_OK) {
        error = std::string("cannot set up the table: ") + (message ? message : "");
        sqlite3_free(message);
        return false;
    }
    for (auto [sql, slot] : {std::pair{SUBMIT, &submit_}, std::pair{PAGE, &page_},
                             std::pair{SETTING, &setting_}, std::pair{SET_SETTING, &setSetting_}}) {
        if (sqlite3_prepare_v2(db_, sql, -1, slot, nullptr) != SQLITE_OK) {
            error = std::string("cannot prepare a statement: ") + sqlite3_errmsg(db_);
            return false;
        }
    }
    sqlite3_stmt* last = nullptr;
    // Carries the order of submissions across restarts: with 41 the highest stored, the next one
    // gets 42; an empty table starts at 1.
    if (sqlite3_prepare_v2(db_, LAST_REACHED, -1, &last, nullptr) == SQLITE_OK &&
        sqlite3_step(last) == SQLITE_ROW)
        clock_ = sqlite3_column_int64(last, 0);
    sqlite3_finalize(last);
    return true;
}

ScoreTable::~ScoreTable() {
    // sqlite3_close refuses while statements are open, so they go first. Finalizing a null one, as
    // after a failed prepare(), does nothing.
    for (sqlite3_stmt* s : {submit_, page_, setting_, setSetting_}) sqlite3_finalize(s);
    sqlite3_close(db_);
}

bool ScoreTable::submit(std::string_view game, std::string_view name, std::int32_t score) {
    std::lock_guard guard(lock_);
    Using use{submit_};
    bindText(submit_, 1, game);
    bindText(submit_, 2, name);
    sqlite3_bind_int(submit_, 3, score);
    // The counter advances even when the row is not kept; gaps do no harm, as only the order
    // counts.
    sqlite3_bind_int64(submit_, 4, ++clock_);
    return sqlite3_step(submit_) == SQLITE_DONE && sqlite3_changes(db_) > 0;
}

std::vector<ScoreTable::Entry> ScoreTable::page(std::string_view game, std::int32_t firstRank,
                                                std::int32_t count) {
    std::lock_guard guard(lock_);
    Using use{page_};
    bindText(page_, 1, game);
    sqlite3_bind_int(page_, 2, count);
    // OFFSET counts skipped rows, so rank 11 skips 10.
    sqlite3_bind_int64(page_, 3, static_cast<sqlite3_int64>(firstRank) - 1);
    std::vector<Entry> out;
    while (sqlite3_step(page_) == SQLITE_ROW) {
        // SQLite's pointer lasts only until the next step or reset, so the name is copied into the
        // Entry.
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(page_, 1));
        out.push_back({firstRank + static_cast<std::int32_t>(out.size()),
                       sqlite3_column_int(page_, 0), name ? name : ""});
    }
    return out;
}

std::string ScoreTable::setting(std::string_view key, std::string_view fallback) {
    std::lock_guard guard(lock_);
    Using use{setting_};
    bindText(setting_, 1, key);
    if (sqlite3_step(setting_) != SQLITE_ROW) return std::string(fallback);
    const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(setting_, 0));
    return value ? value : std::string(fallback);
}

bool ScoreTable::setSetting(std::string_view key, std::string_view value) {
    std::lock_guard guard(lock_);
    Using use{setSetting_};
    bindText(setSetting_, 1, key);
    bindText(setSetting_, 2, value);
    return sqlite3_step(setSetting_) == SQLITE_DONE;
}

}  // namespace quorvex
