// Opening the progress database: its folders and a private file, the schema check, every row read into
// memory, and moving a file that is not a readable progress database out of the way.

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "platform/store/SqliteConnection.h"

namespace platform::sqlite {

namespace {

enum class Outcome { Ready, Damaged, Unusable };

struct Attempt {
    Outcome outcome = Outcome::Ready;
    std::string reason;
};

// Only these say the bytes are not a database; a busy, locked or unwritable file is left alone.
bool meansDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

Attempt failure(sqlite3* db, int rc) {
    return {meansDamage(rc) ? Outcome::Damaged : Outcome::Unusable, sqlite3_errmsg(db)};
}

// Folders that hold a player's data are private to the player.
std::string makeFolders(const std::filesystem::path& folder) {
    std::filesystem::path built;
    for (const auto& part : folder) {
        built /= part;
        if (::mkdir(built.c_str(), 0700) != 0 && errno != EEXIST)
            return "cannot make the folder " + built.string() + ": " + std::strerror(errno);
    }
    return {};
}

void createPrivately(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
}

int execute(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// A file with no tables at all is a fresh database; one with a prefs table must have ours.
Attempt checkSchema(sqlite3* db, bool& fresh) {
    sqlite3_stmt* columns = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &columns, nullptr);
    if (rc != SQLITE_OK) return failure(db, rc);
    int count = 0;
    bool keyIsPrimary = false, hasValue = false;
    while ((rc = sqlite3_step(columns)) == SQLITE_ROW) {
        const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(columns, 1));
        ++count;
        if (name == "key") keyIsPrimary = sqlite3_column_int(columns, 5) == 1;
        if (name == "value") hasValue = true;
    }
    sqlite3_finalize(columns);
    if (rc != SQLITE_DONE) return failure(db, rc);
    if (count > 0) {
        if (count == 2 && keyIsPrimary && hasValue) return {};
        return {Outcome::Damaged, "its prefs table has other columns"};
    }

    sqlite3_stmt* tables = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table'", -1, &tables,
                            nullptr);
    if (rc != SQLITE_OK) return failure(db, rc);
    rc = sqlite3_step(tables);
    const int tableCount = rc == SQLITE_ROW ? sqlite3_column_int(tables, 0) : -1;
    sqlite3_finalize(tables);
    if (rc != SQLITE_ROW) return failure(db, rc);
    if (tableCount > 0) return {Outcome::Damaged, "it holds other tables and no prefs table"};
    fresh = true;
    return {};
}

Attempt checkIntegrity(sqlite3* db) {
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) return failure(db, rc);
    rc = sqlite3_step(check);
    const bool ok = rc == SQLITE_ROW &&
                    std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok") == 0;
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) return failure(db, rc);
    return ok ? Attempt{} : Attempt{Outcome::Damaged, "its pages fail the integrity check"};
}

// Rows of any type but integer and text were not written by the game; they read as absent.
Attempt loadRows(sqlite3* db, MemoryStore& rows) {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &select, nullptr);
    if (rc != SQLITE_OK) return failure(db, rc);
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        const std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(select, 0)));
        if (sqlite3_column_type(select, 1) == SQLITE_INTEGER) {
            rows.setInt(key, sqlite3_column_int64(select, 1));
        } else if (sqlite3_column_type(select, 1) == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
            rows.setString(key, std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(select, 1))));
        }
    }
    sqlite3_finalize(select);
    return rc == SQLITE_DONE ? Attempt{} : failure(db, rc);
}

// Everything that reads the file comes before anything that writes it, so a file that is moved aside keeps
// the very bytes it was found with.
Attempt tryOpen(const std::string& path, std::unique_ptr<Connection>& connection, MemoryStore& rows) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    connection = std::make_unique<Connection>(db); // closes the handle on every path out
    if (rc != SQLITE_OK) return failure(db, rc);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 1000);

    bool fresh = false;
    if (Attempt attempt = checkSchema(db, fresh); attempt.outcome != Outcome::Ready) return attempt;
    if (Attempt attempt = checkIntegrity(db); attempt.outcome != Outcome::Ready) return attempt;
    if (!fresh)
        if (Attempt attempt = loadRows(db, rows); attempt.outcome != Outcome::Ready) return attempt;

    // WAL with synchronous=NORMAL: a commit survives the game crashing at any point and the file is never
    // left half written; only a power cut can take back the last commits. That is the durability the
    // progress needs, and it keeps a flush well under a millisecond, with no sync on every commit.
    for (const char* setting : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL"})
        if (const int set = execute(db, setting); set != SQLITE_OK) return failure(db, set);
    if (fresh)
        if (const int made = execute(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)");
            made != SQLITE_OK)
            return failure(db, made);
    if (std::string failed = connection->prepare(); !failed.empty()) return {Outcome::Unusable, failed};
    return {};
}

bool exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// The damaged file and its journals keep their bytes under a new name; nothing is deleted, and an older
// damaged copy is never overwritten.
std::string moveAside(const std::string& path, std::string& movedTo) {
    const std::string stamp = path + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    movedTo = stamp;
    for (int n = 2; exists(movedTo) || exists(movedTo + "-wal"); ++n)
        movedTo = stamp + "-" + std::to_string(n);
    if (::rename(path.c_str(), movedTo.c_str()) != 0) return std::strerror(errno);
    for (const char* journal : {"-wal", "-shm", "-journal"})
        if (exists(path + journal)) ::rename((path + journal).c_str(), (movedTo + journal).c_str());
    return {};
}

Opened inMemoryOnly(const std::string& path, const std::string& reason, const Say& say) {
    say("store: cannot use " + path + " (" + reason + "); this run's progress is kept in memory only");
    return {};
}

} // namespace

Opened openDatabase(const std::string& path, const Say& say) {
    if (path.empty()) return inMemoryOnly(path, "no file named", say);
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty())
        if (std::string failed = makeFolders(folder); !failed.empty()) return inMemoryOnly(path, failed, say);

    Opened opened;
    createPrivately(path);
    Attempt attempt = tryOpen(path, opened.connection, opened.rows);
    if (attempt.outcome == Outcome::Damaged) {
        opened = {}; // closes the damaged file before it moves
        std::string movedTo;
        if (std::string failed = moveAside(path, movedTo); !failed.empty())
            return inMemoryOnly(
                path, "not a readable progress database, and moving it aside failed: " + failed, say);
        say("store: " + path + " is not a readable progress database (" + attempt.reason + "); moved it to " +
            movedTo + " and started with fresh progress");
        createPrivately(path);
        attempt = tryOpen(path, opened.connection, opened.rows);
    }
    if (attempt.outcome != Outcome::Ready) return inMemoryOnly(path, attempt.reason, say);
    return opened;
}

} // namespace platform::sqlite
