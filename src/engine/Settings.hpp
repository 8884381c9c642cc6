#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The program's store of integers and strings by key, kept in one SQLite file.
//
// Writes between two saves are one open transaction: save() commits them, so
// a crash, a kill or a close() without save() loses exactly the writes since
// the last save, and everything saved survives. Reads see unsaved writes.
// A key holds one value: writing an int over a string replaces it, and
// reading a key as the other type gives the default.
//
// A store file that cannot be opened or is corrupt is reported in the log and
// replaced by an empty in-memory store for the rest of the run, so the game
// never stops over it (the file is left untouched). Calls made before open()
// use such an in-memory store too. Main thread only.
class Settings {
public:
    static constexpr std::string_view FILE_NAME = "settings.sqlite";

    // Opens (creating as needed) FILE_NAME in `dataDir`, creating the
    // directories. Reopening closes the previous store without saving.
    // False when the file could not be used and the store is in memory.
    static bool open(const std::filesystem::path& dataDir);
    // Unsaved writes are dropped.
    static void close();
    // $XDG_DATA_HOME/quorvex, else $HOME/.local/share/quorvex (else ./quorvex).
    static std::filesystem::path defaultDataDir();

    static int getInt(std::string_view key, int defaultValue = 0);
    static void setInt(std::string_view key, int value);
    static std::string getString(std::string_view key, std::string_view defaultValue = "");
    static void setString(std::string_view key, std::string_view value);
    static bool hasKey(std::string_view key);
    static void deleteKey(std::string_view key);
    // Commit: the writes since the last save become durable.
    static void save();
};

}  // namespace engine
