#pragma once
#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace testing_support {

// Reads and writes a store file behind the game's back, the way a damaged
// disk or another program would.

// The first column of the first row `sql` gives, as text ("" for none).
inline std::string sqlValue(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string result;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            if (const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)))
                result = text;
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

inline void runSql(const std::filesystem::path& file, const std::string& sql) {
    sqlValue(file, sql);
}

}  // namespace testing_support
