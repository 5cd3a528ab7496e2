/*
 * Reads a save through a read-only SQLite connection of its own, apart from the game's store, and
 * makes scratch folders with unique names to keep such files in.
 */
#include "app/support/SaveFile.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace apptest {

std::map<std::string, std::string> readSave(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite normally hands out a handle even when opening fails, and that one has to be
        // closed too.
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + path);
    }
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &rows, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("no prefs table in " + path);
    }
    std::map<std::string, std::string> save;
    while (sqlite3_step(rows) == SQLITE_ROW) {
        const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
        // The type is asked before the text, because reading a column as text may convert it. A
        // stored number 2 becomes "int:2", a stored string 2 becomes "text:2".
        const bool integer = sqlite3_column_type(rows, 1) == SQLITE_INTEGER;
        const std::string value = integer ? std::to_string(sqlite3_column_int64(rows, 1))
                                          : reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
        std::string tagged = integer ? "int:" : "text:";
        tagged += value;
        save[key] = std::move(tagged);
    }
    sqlite3_finalize(rows);
    sqlite3_close(db);
    return save;
}

ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dodgeball-test-XXXXXX").string();
    // mkdtemp writes the name it chose over the six X's in place, so the pattern must be a
    // writable string.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    // The overload with an error code reports a failed removal without throwing, which a
    // destructor must not do.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace apptest
