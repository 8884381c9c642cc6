#include "engine/Settings.hpp"

#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <system_error>
#include <variant>

#include "engine/Log.hpp"
#include "engine/Notice.hpp"
#include "engine/Quoted.hpp"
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
// Every commit is on disk before save() returns, and a reader never waits
// for a writer: a second copy of the game on the same directory only queues
// behind the other's short save.
constexpr const char* WRITE_AHEAD_LOG = "PRAGMA journal_mode = WAL";
constexpr const char* FULL_SYNC = "PRAGMA synchronous = FULL";
constexpr const char* CHECK_FILE = "PRAGMA integrity_check";
constexpr const char* SELECT_VALUE = "SELECT value FROM settings WHERE key = ?1";
constexpr const char* WRITE_VALUE = "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)";
constexpr const char* DELETE_KEY = "DELETE FROM settings WHERE key = ?1";
constexpr const char* SET_ASIDE =
    "INSERT OR REPLACE INTO settings (key, value) SELECT key || ?2, value FROM settings "
    "WHERE key = ?1";
// Rows of a damaged file are read from both ends, so a bad page in the
// middle costs only what lies on it.
constexpr const char* ROWS_UP = "SELECT key, value FROM settings ORDER BY key ASC";
constexpr const char* ROWS_DOWN = "SELECT key, value FROM settings ORDER BY key DESC";
constexpr const char* KEEP_ROW = "INSERT OR IGNORE INTO settings (key, value) VALUES (?1, ?2)";
// A write lock taken at once, so that two savers queue instead of deadlocking.
constexpr const char* BEGIN = "BEGIN IMMEDIATE";
constexpr const char* COMMIT = "COMMIT";
constexpr const char* ROLLBACK = "ROLLBACK";
constexpr const char* IN_MEMORY = ":memory:";
constexpr std::string_view DAMAGED_SUFFIX = ".damaged-";
// Another process saving (a second copy of the game) is waited for this long.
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

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text,
                              static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

using Value = std::variant<std::int64_t, std::string>;

struct Store {
    sqlite3* db = nullptr;
    std::string name;  // the file, for the log
    Statement select, write, erase, setAside;
    // Writes since the last save, by key; none for a deleted key. The file
    // sees them only inside save(), so no transaction is open between saves.
    std::map<std::string, std::optional<Value>, std::less<>> pending;
    // Keys whose stored value getInt could not read: a write over one keeps
    // the old value under a side key instead of destroying it.
    std::set<std::string, std::less<>> unreadable;

    Store() = default;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    ~Store() {
        select.reset();
        write.reset();
        erase.reset();
        setAside.reset();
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
        const std::string verdict = columnText(check.get(), 0);
        return verdict == "ok" ? std::string() : verdict.empty() ? "no verdict" : verdict;
    }
    std::string error() const { return sqlite3_errmsg(db); }
    void report(std::string_view what) const {
        Log::write("Settings: " + std::string(what) + " in " + name + " failed: " + error());
    }
    bool put(std::string_view key, const Value& value) const {
        const Use use(write);
        bindText(*use, 1, key);
        if (const auto* number = std::get_if<std::int64_t>(&value)) {
            sqlite3_bind_int64(*use, 2, *number);
        } else {
            bindText(*use, 2, std::get<std::string>(value));
        }
        return sqlite3_step(*use) == SQLITE_DONE;
    }
    bool remove(std::string_view key) const {
        const Use use(erase);
        bindText(*use, 1, key);
        return sqlite3_step(*use) == SQLITE_DONE;
    }
    bool keepAside(std::string_view key) const {
        const Use use(setAside);
        bindText(*use, 1, key);
        bindText(*use, 2, Settings::UNREADABLE_SUFFIX);
        return sqlite3_step(*use) == SQLITE_DONE;
    }
    // Writes every pending value in one transaction. Empty when it is on
    // disk; else what failed, with everything rolled back and still pending.
    std::optional<std::string> commitPending() {
        bool written = run(BEGIN);
        for (auto it = pending.begin(); written && it != pending.end(); ++it) {
            const auto& [key, value] = *it;
            if (unreadable.contains(key)) {
                written = keepAside(key);
                Log::write("Settings: the value of " + engine::quoted(key) +
                           " the game could not read is kept under " +
                           engine::quoted(key + std::string(Settings::UNREADABLE_SUFFIX)));
            }
            if (written) written = value ? put(key, *value) : remove(key);
        }
        if (written && run(COMMIT)) {
            for (const auto& entry : pending) unreadable.erase(entry.first);
            pending.clear();
            return std::nullopt;
        }
        const std::string failure = sqlite3_errstr(sqlite3_extended_errcode(db) & 0xff);
        Log::write("Settings: saving in " + name + " failed: " + error());
        if (!sqlite3_get_autocommit(db)) run(ROLLBACK);
        return failure;
    }
};

enum class Opened { OK, DAMAGED, UNUSABLE };

// Opens and checks a store; null, with the reason in `error` and whether
// the file itself is damaged, when it cannot serve.
std::unique_ptr<Store> openStore(const std::string& file, std::string& error, Opened& how) {
    auto store = std::make_unique<Store>();
    store->name = file;
    how = Opened::UNUSABLE;
    const int rc = sqlite3_open_v2(file.c_str(), &store->db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        error = store->db ? store->error() : sqlite3_errstr(rc);
        return nullptr;
    }
    sqlite3_busy_timeout(store->db, BUSY_TIMEOUT_MS);
    store->run(WRITE_AHEAD_LOG);  // a store in memory keeps its own journal
    store->run(FULL_SYNC);
    // A file that is not a database fails at its first statement, not at open.
    if (error = store->damage(); !error.empty()) {
        const int code = sqlite3_errcode(store->db);
        how = code == SQLITE_BUSY || code == SQLITE_CANTOPEN || code == SQLITE_IOERR ||
                      code == SQLITE_PERM
                  ? Opened::UNUSABLE
                  : Opened::DAMAGED;
        return nullptr;
    }
    if (!store->run(CREATE_TABLE)) {
        error = store->error();
        const int code = sqlite3_errcode(store->db);
        how = code == SQLITE_CORRUPT || code == SQLITE_NOTADB ? Opened::DAMAGED : Opened::UNUSABLE;
        return nullptr;
    }
    store->select = store->prepare(SELECT_VALUE);
    store->write = store->prepare(WRITE_VALUE);
    store->erase = store->prepare(DELETE_KEY);
    store->setAside = store->prepare(SET_ASIDE);
    if (!store->select || !store->write || !store->erase || !store->setAside) {
        error = store->error();
        return nullptr;
    }
    how = Opened::OK;
    return store;
}

std::unique_ptr<Store>& current() {
    static std::unique_ptr<Store> store;
    return store;
}

void useMemoryStore() {
    std::string error;
    Opened how{};
    current() = openStore(IN_MEMORY, error, how);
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

void writeValue(std::string_view key, std::optional<Value> value) {
    Store* s = store();
    if (!s) return;
    if (const auto found = s->pending.find(key); found != s->pending.end()) {
        found->second = std::move(value);
    } else {
        s->pending.emplace(std::string(key), std::move(value));
    }
}

// The pending write of `key`, if there is one.
const std::optional<Value>* pendingValue(const Store& s, std::string_view key) {
    const auto found = s.pending.find(key);
    return found == s.pending.end() ? nullptr : &found->second;
}

// A free name beside `file` for its damaged copy, stamped with the time.
std::filesystem::path damagedName(const std::filesystem::path& file) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const std::string base = file.string() + std::string(DAMAGED_SUFFIX) + stamp;
    std::filesystem::path name = base;
    for (int n = 2; std::filesystem::exists(name); ++n) name = base + "-" + std::to_string(n);
    return name;
}

// Moves a damaged store and its log of recent commits aside; the copy's
// name, or empty when it could not be moved.
std::filesystem::path moveAside(const std::filesystem::path& file) {
    const std::filesystem::path kept = damagedName(file);
    std::error_code ec;
    std::filesystem::rename(file, kept, ec);
    if (ec) return {};
    std::filesystem::rename(file.string() + "-wal", kept.string() + "-wal", ec);
    std::filesystem::remove(file.string() + "-shm", ec);
    return kept;
}

// A file name as an SQLite URI that reads the file as it lies, taking no
// lock and writing nothing beside it (a read-only folder cannot take the
// files of the write-ahead log).
std::string unchangingUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (const char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            constexpr const char* HEX = "0123456789abcdef";
            const auto byte = static_cast<unsigned char>(c);
            uri += {'%', HEX[byte >> 4], HEX[byte & 0xf]};
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

// Copies into `fresh` every row of the old store rows `sql` yields; the
// number of rows kept.
int copyRows(const Store& fresh, sqlite3* old) {
    int recovered = 0;
    const Statement keep = fresh.prepare(KEEP_ROW);
    for (const char* sql : {ROWS_UP, ROWS_DOWN}) {
        sqlite3_stmt* rows = nullptr;
        if (sqlite3_prepare_v2(old, sql, -1, &rows, nullptr) != SQLITE_OK) break;
        while (keep && sqlite3_step(rows) == SQLITE_ROW) {
            const Use use(keep);
            sqlite3_bind_value(*use, 1, sqlite3_column_value(rows, 0));
            sqlite3_bind_value(*use, 2, sqlite3_column_value(rows, 1));
            if (sqlite3_step(*use) == SQLITE_DONE) recovered += sqlite3_changes(fresh.db);
        }
        sqlite3_finalize(rows);
    }
    return recovered;
}

// Copies into `fresh` every row a read-only open of an old store still
// yields: first as a reader of it with its log, else as the file lies.
int recoverInto(const Store& fresh, const std::filesystem::path& old) {
    if (!fresh.run(BEGIN)) return 0;
    int recovered = 0;
    for (const bool asItLies : {false, true}) {
        sqlite3* db = nullptr;
        const std::string name = asItLies ? unchangingUri(old) : old.string();
        const int flags = SQLITE_OPEN_READONLY | (asItLies ? SQLITE_OPEN_URI : 0);
        if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) == SQLITE_OK)
            recovered = copyRows(fresh, db);
        sqlite3_close(db);
        if (recovered > 0) break;
    }
    if (!fresh.run(COMMIT)) {
        fresh.run(ROLLBACK);
        return 0;
    }
    return recovered;
}

}  // namespace

bool Settings::open(const std::filesystem::path& dataDir) {
    close();
    const std::filesystem::path file = dataDir / FILE_NAME;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    std::string error = ec ? ec.message() : std::string();
    Opened how = Opened::UNUSABLE;
    if (!ec) current() = openStore(file.string(), error, how);
    if (current()) return true;
    if (how == Opened::DAMAGED) {
        current().reset();
        const std::filesystem::path kept = moveAside(file);
        std::string freshError;
        if (!kept.empty()) current() = openStore(file.string(), freshError, how);
        if (current()) {
            const int recovered = recoverInto(*current(), kept);
            Log::write("Settings: " + file.string() + " was damaged (" + error + "); kept as " +
                       kept.string() + ", " + std::to_string(recovered) +
                       " values recovered into a fresh store");
            Notice::post("Saved progress was damaged. " + std::to_string(recovered) +
                         " values recovered");
            return true;
        }
    }
    // Play goes on in memory with the progress the file still shows (a
    // read-only folder, a file another program locks).
    useMemoryStore();
    const int recovered = current() ? recoverInto(*current(), file) : 0;
    Log::write("Settings: cannot use " + file.string() + " (" + error +
               "); running on an in-memory store with the " + std::to_string(recovered) +
               " values it still yields");
    Notice::post("Progress cannot be saved: " + error);
    return false;
}

void Settings::close() { current().reset(); }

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

int Settings::getInt(std::string_view key, int defaultValue, int lowest) {
    Store* s = store();
    if (!s) return defaultValue;
    if (const auto* value = pendingValue(*s, key)) {
        const auto* number = *value ? std::get_if<std::int64_t>(&**value) : nullptr;
        return number ? static_cast<int>(*number) : defaultValue;
    }
    const Use select(s->select);
    bindText(*select, 1, key);
    if (sqlite3_step(*select) != SQLITE_ROW) return defaultValue;
    const bool isNumber = sqlite3_column_type(*select, 0) == SQLITE_INTEGER;
    const sqlite3_int64 value = sqlite3_column_int64(*select, 0);
    if (isNumber && value >= lowest && value <= INT_MAX) return static_cast<int>(value);
    // A value no writer of this game leaves behind: damage or another program.
    s->unreadable.emplace(key);
    Log::write("Settings: " + engine::quoted(key) + " holds " +
               engine::quoted(columnText(*select, 0)) +
               (isNumber ? ", outside " + std::to_string(lowest) + " to " + std::to_string(INT_MAX)
                         : ", which is no whole number") +
               "; read as " + std::to_string(defaultValue) + ", the stored value is kept");
    return defaultValue;
}

void Settings::setInt(std::string_view key, int value) {
    writeValue(key, Value(std::int64_t{value}));
}

std::string Settings::getString(std::string_view key, std::string_view defaultValue) {
    Store* s = store();
    if (!s) return std::string(defaultValue);
    if (const auto* value = pendingValue(*s, key)) {
        const auto* text = *value ? std::get_if<std::string>(&**value) : nullptr;
        return text ? *text : std::string(defaultValue);
    }
    const Use select(s->select);
    bindText(*select, 1, key);
    if (sqlite3_step(*select) != SQLITE_ROW || sqlite3_column_type(*select, 0) != SQLITE_TEXT) {
        return std::string(defaultValue);
    }
    return columnText(*select, 0);
}

void Settings::setString(std::string_view key, std::string_view value) {
    writeValue(key, Value(std::string(value)));
}

bool Settings::hasKey(std::string_view key) {
    Store* s = store();
    if (!s) return false;
    if (const auto* value = pendingValue(*s, key)) return value->has_value();
    const Use select(s->select);
    bindText(*select, 1, key);
    return sqlite3_step(*select) == SQLITE_ROW;
}

void Settings::deleteKey(std::string_view key) { writeValue(key, std::nullopt); }

void Settings::save() {
    Store* s = store();
    if (!s || s->pending.empty()) return;
    const auto failure = s->commitPending();
#ifdef __EMSCRIPTEN__
    if (!failure) web::persistFiles();
#endif
    if (!failure) return;
    // Nothing is lost yet: the writes stay pending for the next save.
    Notice::post("Progress could not be saved: " + *failure);
}

}  // namespace engine
