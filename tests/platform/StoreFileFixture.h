/*
 * Gives a test its own folder and log, opens stores on one path inside it, and reaches the same
 * file around the store through SQLite or plain streams. The folder is made before the test body
 * and removed after it. The helpers read the path at each call, so a test that reassigns it
 * redirects them too.
 */
#pragma once
// A real save file in a fresh temporary folder, and straight SQL and bytes on it, as another program (or a
// damaged disk) would leave it.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/Services.h"
#include "platform/store/SqliteStore.h"
#include "support/RecordingServices.h"

using namespace platform;
namespace fs = std::filesystem;

struct StoreFile : ::testing::Test {
    fs::path folder;
    std::string path;
    testsupport::RecordingLog log;

    void SetUp() override {
        // mkdtemp overwrites the six X's in place, so it needs a writable buffer.
        std::string pattern = (fs::temp_directory_path() / "storetest-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        path = (folder / "progress.db").string();
    }
    void TearDown() override { fs::remove_all(folder); }

    // Successive stores share one log, so their lines add up until a test clears them.
    std::unique_ptr<SqliteStore> open() { return std::make_unique<SqliteStore>(path, &log); }

    // Straight SQL on the file, as another program (or a damaged disk) would leave it.
    void sql(const std::string& statement) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        const int rc = sqlite3_exec(db, statement.c_str(), nullptr, nullptr, &error);
        // Copied before the free. The result is asserted last, because a failed ASSERT returns at
        // once and would skip the free and the close.
        const std::string message = error ? error : "";
        sqlite3_free(error);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << message;
    }
    std::string typeOnDisk(const std::string& key) const {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT typeof(value) FROM prefs WHERE key = ?", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        // The column text belongs to the statement, so it is copied into the string before
        // finalize.
        std::string type = sqlite3_step(st) == SQLITE_ROW
                               ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0))
                               : "absent";
        sqlite3_finalize(st);
        sqlite3_close(db);
        return type;
    }
    // SQLite's -wal and -shm companions are left out, so one damaged database counts once. The
    // order is unspecified.
    std::vector<fs::path> damagedCopies() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().starts_with("progress.db.damaged-") &&
                !entry.path().string().ends_with("-wal") && !entry.path().string().ends_with("-shm"))
                found.push_back(entry.path());
        return found;
    }
    // The temporary stream closes at the end of the statement, so the bytes are in the file on
    // return.
    void writeFile(const std::string& bytes) const { std::ofstream(path, std::ios::binary) << bytes; }
    static std::string readFile(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};
