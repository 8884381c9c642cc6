#pragma once
#include <climits>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The program's store of integers and strings by key, kept in one SQLite file.
//
// Writes wait in memory until save() commits them all in one transaction
// (write-ahead log, full sync: on disk when save() returns), so a crash, a
// kill or a close() without save() loses exactly the writes since the last
// save, and everything saved survives. Reads see unsaved writes. No
// transaction stays open between saves, so a second copy of the game on the
// same directory can save too (it waits up to a busy timeout). A key holds
// one value: writing an int over a string replaces it.
//
// Nothing the player saved is thrown away: a stored number getInt cannot
// read (another type, beyond 32 bits, below `lowest`) gives the default with
// a log line, and a later write over it keeps the old value under key +
// UNREADABLE_SUFFIX. A damaged store file is moved aside (kept, stamped with
// the time), a fresh one takes its place with every row the old file still
// yields, and the player is told through engine::Notice. A store that cannot
// be used at all (or a save that fails: a full disk, a read-only directory)
// is told the same way; the game plays on in memory, and the writes of a
// failed save stay pending for the next one. Calls made before open() use an
// in-memory store. Main thread only.
class Settings {
public:
    static constexpr std::string_view FILE_NAME = "settings.sqlite";

    // Opens (creating as needed) FILE_NAME in `dataDir`, creating the
    // directories. Reopening closes the previous store without saving.
    // False when no file could be used and the store is in memory.
    static bool open(const std::filesystem::path& dataDir);
    // Unsaved writes are dropped.
    static void close();
    // $XDG_DATA_HOME/quorvex, else $HOME/.local/share/quorvex (else ./quorvex).
    static std::filesystem::path defaultDataDir();

    // Kept under its key + this when a write replaces a value getInt could not read.
    static constexpr std::string_view UNREADABLE_SUFFIX = " (unreadable)";

    static int getInt(std::string_view key, int defaultValue = 0, int lowest = INT_MIN);
    static void setInt(std::string_view key, int value);
    static std::string getString(std::string_view key, std::string_view defaultValue = "");
    static void setString(std::string_view key, std::string_view value);
    static bool hasKey(std::string_view key);
    static void deleteKey(std::string_view key);
    // Commit: the writes since the last save become durable.
    static void save();
};

}  // namespace engine
