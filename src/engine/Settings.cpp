#include "engine/Settings.hpp"

#include <sqlite3.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <system_error>

#include "engine/Log.hpp"
#ifdef __EMSCRIPTEN__
#include "engine/web/BrowserFiles.hpp"
#endif

namespace engine {

namespace {

// Values keep their own type: the column has no declared type, so an int
// stays INTEGER and a string TEXT, and a read can tell them apart.
constexpr const char* CREATE_TABLE =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) "
    "WITHOUT ROWID";
constexpr const char* CHECK_FILE = "PRAGMA quick_check";
constexpr const char* SELECT_VALUE = "SELECT value FROM settings WHERE key = ?1";
constexpr const char* WRITE_VALUE = "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)";
constexpr const char* DELETE_KEY = "DELETE FROM settings WHERE key = ?1";
constexpr const char* BEGIN = "BEGIN";
constexpr const char* COMMIT = "COMMIT";
constexpr const char* ROLLBACK = "ROLLBACK";
constexpr const char* IN_MEMORY = ":memory:";
// Another process holding the file (a second copy of the game) is waited for
// this long before a statement gives up.
constexpr int BUSY_TIMEOUT_MS = 2000;

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Resets a cached statement after use so that it holds no lock or binding.
class Use {
public:
    explicit Use(const Statement& statement) : statement_(statement.get()) {}
    ~Use() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    sqlite3_stmt* operator*() const { return statement_; }

private:
    sqlite3_stmt* statement_;
};

void bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // A null pointer would bind SQL NULL; an empty view may carry one.
    sqlite3_bind_text(statement, index, text.data() ? text.data() : "",
                      static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

struct Store {
    sqlite3* db = nullptr;
    std::string name;  // the file, for the log
    Statement select, write, erase;

    Store() = default;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    ~Store() {
        select.reset();
        write.reset();
        erase.reset();
        sqlite3_close(db);
    }

    Statement prepare(const char* sql) const {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        return Statement(statement);
    }
    // Runs a statement that takes no values; true when it completed.
    bool run(const char* sql) const {
        const Statement statement = prepare(sql);
        if (!statement) return false;
        int rc = SQLITE_ROW;
        while (rc == SQLITE_ROW) rc = sqlite3_step(statement.get());
        return rc == SQLITE_DONE;
    }
    // Empty when the file passes the integrity check, else what is wrong.
    std::string damage() const {
        const Statement check = prepare(CHECK_FILE);
        if (!check || sqlite3_step(check.get()) != SQLITE_ROW) return error();
        const auto* first = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        const std::string verdict = first ? first : "no verdict";
        return verdict == "ok" ? std::string() : verdict;
    }
    std::string error() const { return sqlite3_errmsg(db); }
    void report(std::string_view what) const {
        Log::write("Settings: " + std::string(what) + " in " + name + " failed: " + error());
    }
};

// Opens and checks a store and starts its first transaction; null, with the
// reason in `error`, when the file cannot serve.
std::unique_ptr<Store> openStore(const std::string& file, std::string& error) {
    auto store = std::make_unique<Store>();
    store->name = file;
    const int rc = sqlite3_open_v2(file.c_str(), &store->db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        error = store->db ? store->error() : sqlite3_errstr(rc);
        return nullptr;
    }
    sqlite3_busy_timeout(store->db, BUSY_TIMEOUT_MS);
    // A file that is not a database fails at its first statement, not at open.
    if (error = store->damage(); !error.empty()) return nullptr;
    if (!store->run(CREATE_TABLE)) {
        error = store->error();
        return nullptr;
    }
    store->select = store->prepare(SELECT_VALUE);
    store->write = store->prepare(WRITE_VALUE);
    store->erase = store->prepare(DELETE_KEY);
    if (!store->select || !store->write || !store->erase || !store->run(BEGIN)) {
        error = store->error();
        return nullptr;
    }
    return store;
}

std::unique_ptr<Store>& current() {
    static std::unique_ptr<Store> store;
    return store;
}

void useMemoryStore() {
    std::string error;
    current() = openStore(IN_MEMORY, error);
    if (!current()) Log::write("Settings: no in-memory store either (" + error + ")");
}

// The open store; an in-memory one when nothing was opened. Null only when
// even that failed, in which case reads give defaults and writes are dropped.
Store* store() {
    if (!current()) {
        Log::write("Settings: used before open; running on an empty in-memory store");
        useMemoryStore();
    }
    return current().get();
}

// Stores the value `bindValue` binds as the statement's second parameter
// under `key`.
template <class BindValue>
void writeValue(std::string_view key, BindValue bindValue) {
    Store* s = store();
    if (!s) return;
    const Use write(s->write);
    bindText(*write, 1, key);
    bindValue(*write);
    if (sqlite3_step(*write) != SQLITE_DONE) s->report("writing \"" + std::string(key) + "\"");
}

}  // namespace

bool Settings::open(const std::filesystem::path& dataDir) {
    close();
    const std::filesystem::path file = dataDir / FILE_NAME;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    std::string error = ec ? ec.message() : std::string();
    if (!ec) current() = openStore(file.string(), error);
    if (current()) return true;
    Log::write("Settings: cannot use " + file.string() + " (" + error +
               "); running on an empty in-memory store");
    useMemoryStore();
    return false;
}

void Settings::close() {
    if (!current()) return;
    if (!sqlite3_get_autocommit(current()->db)) current()->run(ROLLBACK);
    current().reset();
}

std::filesystem::path Settings::defaultDataDir() {
    // XDG base directories must be absolute; a relative value is ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "quorvex";
    }
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "quorvex";
    return "quorvex";
}

int Settings::getInt(std::string_view key, int defaultValue) {
    Store* s = store();
    if (!s) return defaultValue;
    const Use select(s->select);
    bindText(*select, 1, key);
    if (sqlite3_step(*select) != SQLITE_ROW || sqlite3_column_type(*select, 0) != SQLITE_INTEGER) {
        return defaultValue;
    }
    const sqlite3_int64 value = sqlite3_column_int64(*select, 0);
    return value < INT_MIN || value > INT_MAX ? defaultValue : static_cast<int>(value);
}

void Settings::setInt(std::string_view key, int value) {
    writeValue(key, [value](sqlite3_stmt* write) { sqlite3_bind_int64(write, 2, value); });
}

std::string Settings::getString(std::string_view key, std::string_view defaultValue) {
    Store* s = store();
    if (!s) return std::string(defaultValue);
    const Use select(s->select);
    bindText(*select, 1, key);
    if (sqlite3_step(*select) != SQLITE_ROW || sqlite3_column_type(*select, 0) != SQLITE_TEXT) {
        return std::string(defaultValue);
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(*select, 0));
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(*select, 0)));
}

void Settings::setString(std::string_view key, std::string_view value) {
    writeValue(key, [value](sqlite3_stmt* write) { bindText(write, 2, value); });
}

bool Settings::hasKey(std::string_view key) {
    Store* s = store();
    if (!s) return false;
    const Use select(s->select);
    bindText(*select, 1, key);
    return sqlite3_step(*select) == SQLITE_ROW;
}

void Settings::deleteKey(std::string_view key) {
    Store* s = store();
    if (!s) return;
    const Use erase(s->erase);
    bindText(*erase, 1, key);
    if (sqlite3_step(*erase) != SQLITE_DONE) s->report("deleting \"" + std::string(key) + "\"");
}

void Settings::save() {
    Store* s = store();
    if (!s) return;
    if (!s->run(COMMIT)) s->report("saving");
    // A commit that failed may have kept the transaction open; otherwise the
    // next writes need a new one.
    if (sqlite3_get_autocommit(s->db) && !s->run(BEGIN)) s->report("starting a transaction");
#ifdef __EMSCRIPTEN__
    web::persistFiles();
#endif
}

}  // namespace engine
