// Opening the progress database: the lock that keeps a second game off it, its folders and a private file,
// the checks on a copy of it, every row read into memory, and moving a file that is not a usable progress
// database out of the way exactly as it was found.

#include <fcntl.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/store/internal/SqliteConnection.h"

namespace platform::sqlite {

namespace {

namespace fs = std::filesystem;

enum class Outcome { Ready, Damaged, Unusable };

struct Attempt {
    Outcome outcome = Outcome::Ready;
    std::string reason;
};

constexpr std::array<const char*, 3> kJournals{"-wal", "-shm", "-journal"};

// Only these say the bytes are not a database; a busy, locked or unwritable file is left alone.
bool meansDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

Attempt failure(sqlite3* db, int rc) {
    return {meansDamage(rc) ? Outcome::Damaged : Outcome::Unusable, sqlite3_errmsg(db)};
}

Attempt unusable(const std::string& reason) { return {Outcome::Unusable, reason}; }

std::string systemError(const std::string& what) { return what + ": " + std::strerror(errno); }

bool exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// Folders that hold a player's data are private to the player.
std::string makeFolders(const fs::path& folder) {
    fs::path built;
    for (const auto& part : folder) {
        built /= part;
        // A folder that is there is left as it is (the browser's file system refuses mkdir("/") with
        // another error than "exists").
        std::error_code notThere;
        if (std::filesystem::is_directory(built, notThere)) continue;
        if (::mkdir(built.c_str(), 0700) != 0 && errno != EEXIST)
            return systemError("cannot make the folder " + built.string());
    }
    return {};
}

// A symbolic link at the save's place could send the progress anywhere (or make a file there with the
// link's target's mode); only a plain file, or nothing yet, is used.
std::string checkPlace(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT ? "" : systemError("cannot look at it");
    if (S_ISLNK(info.st_mode)) return "it is a symbolic link; the progress is kept only in a plain file";
    return {};
}

void createPrivately(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) ::close(fd);
}

int execute(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// The first column of the first row of a statement that has one.
Attempt firstText(sqlite3* db, const char* sql, std::string& text) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return failure(db, rc);
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        text = value ? value : "";
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_ROW ? Attempt{} : failure(db, rc);
}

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
    std::string tableCount;
    if (Attempt counted =
            firstText(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table'", tableCount);
        counted.outcome != Outcome::Ready)
        return counted;
    if (tableCount != "0") return {Outcome::Damaged, "it holds other tables and no prefs table"};
    fresh = true;
    return {};
}

// The whole check, indexes included: a broken index lets later flushes write duplicate keys.
Attempt checkIntegrity(sqlite3* db) {
    std::string verdict;
    if (Attempt checked = firstText(db, "PRAGMA integrity_check(1)", verdict);
        checked.outcome != Outcome::Ready)
        return checked;
    return verdict == "ok" ? Attempt{}
                           : Attempt{Outcome::Damaged, "it fails the integrity check: " + verdict};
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

// Every kind of write a flush makes: an integer, a text over it, a delete. A table that refuses one of them
// (a trigger, a CHECK, an integer key) would fail every flush of the run.
Attempt checkWritable(Connection& probe) {
    if (std::string failed = probe.prepare(); !failed.empty()) return {Outcome::Damaged, failed};
    const std::string key = "dodgeball open check";
    std::array<PendingChanges, 3> steps;
    steps[0].emplace(key, MemoryStore::Value(int64_t{1}));
    steps[1].emplace(key, MemoryStore::Value(std::string("text")));
    steps[2].emplace(key, std::nullopt);
    if (std::string refused = probe.tryWriting(steps); !refused.empty())
        return {Outcome::Damaged, "its prefs table refuses the game's writes (" + refused + ")"};
    return {};
}

constexpr const char* kCheckFolderPrefix = "dodgeball-check-";

// Where the open check copies the save: the temporary folder, else beside the save (a temporary folder that
// is unusable or full must not keep the game from its progress).
std::vector<fs::path> checkPlaces(const std::string& savePath) {
    std::error_code ignored;
    std::vector<fs::path> places;
    for (const fs::path& place :
         {fs::temp_directory_path(ignored), fs::absolute(savePath, ignored).parent_path()})
        if (!place.empty() && std::find(places.begin(), places.end(), place) == places.end())
            places.push_back(place);
    return places;
}

// A private folder for the check, removed with what is in it. It is locked for as long as it lives, so
// that another game's clean-up can tell it from one that a killed game left behind.
class ScratchFolder {
  public:
    explicit ScratchFolder(const fs::path& parent) {
        // A clean-up that found the folder before it was locked may have removed it: then a new one.
        for (int attempt = 0; attempt < 3 && path_.empty(); ++attempt) {
            std::string pattern = (parent / (std::string(kCheckFolderPrefix) + "XXXXXX")).string();
            if (!::mkdtemp(pattern.data())) return;
            lock_ = ::open(pattern.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
            struct stat info {};
            if (lock_ >= 0 &&
                (::flock(lock_, LOCK_EX) != 0 || ::fstat(lock_, &info) != 0 || info.st_nlink == 0)) {
                ::close(lock_);
                lock_ = -1;
                continue;
            }
            path_ = pattern;
        }
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
        if (lock_ >= 0) ::close(lock_);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
    int lock_ = -1;
};

// Check folders that no running game holds were left by a game killed during its check, each with a
// whole copy of a save in it.
void removeAbandonedCheckFolders(const std::string& savePath) {
    for (const fs::path& place : checkPlaces(savePath)) {
        std::error_code error;
        for (fs::directory_iterator it(place, error), end; !error && it != end; it.increment(error)) {
            const fs::path folder = it->path();
            struct stat info {};
            if (!folder.filename().string().starts_with(kCheckFolderPrefix) ||
                ::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
                continue;
            const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
            if (fd < 0) continue;
            std::error_code ignored;
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) fs::remove_all(folder, ignored);
            ::close(fd);
        }
    }
}

// The save and its journals copied into `copy`'s folder; the -shm is not copied: it only indexes the -wal,
// and SQLite rebuilds it.
std::error_code copyWithJournals(const std::string& path, const std::string& copy) {
    std::error_code error;
    fs::copy_file(path, copy, error);
    for (const char* journal : {"-wal", "-journal"})
        if (!error && exists(path + journal)) fs::copy_file(path + journal, copy + journal, error);
    return error;
}

// Everything that judges the file runs on a copy of it with its journals, so that a file moved aside keeps
// the very bytes it was found with: even a read of a WAL database rewrites its -shm, and closing merges the
// -wal into the file.
Attempt inspectCopy(const std::string& path, MemoryStore& rows, bool& fresh) {
    std::optional<ScratchFolder> scratch;
    std::string copy;
    std::error_code error;
    for (const fs::path& place : checkPlaces(path)) {
        scratch.emplace(place);
        if (scratch->path().empty()) continue;
        copy = (scratch->path() / "progress.db").string();
        if (!(error = copyWithJournals(path, copy))) break;
        scratch.reset(); // a full disk there: the next place
    }
    if (error) return unusable("cannot copy it to check it: " + error.message());
    if (!scratch || scratch->path().empty())
        return unusable(systemError("cannot make a folder to check it in"));
    // The copies take the originals' modes; the checks must be able to write them whatever those are.
    for (const std::string& file : {copy, copy + "-wal", copy + "-journal"})
        if (exists(file)) ::chmod(file.c_str(), 0600);

    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    Connection connection(db); // closes the handle on every path out
    if (rc != SQLITE_OK) return failure(db, rc);
    sqlite3_extended_result_codes(db, 1);

    if (Attempt attempt = checkSchema(db, fresh); attempt.outcome != Outcome::Ready) return attempt;
    if (fresh) return {};
    if (Attempt attempt = checkIntegrity(db); attempt.outcome != Outcome::Ready) return attempt;
    if (Attempt attempt = loadRows(db, rows); attempt.outcome != Outcome::Ready) return attempt;
    return checkWritable(connection);
}

// The save and its journals are the player's alone, whatever mode they were found with; a file the player
// made read-only stays read-only (and is then refused).
std::string makePrivate(const std::string& path) {
    for (const std::string& file : {path, path + "-wal", path + "-shm"}) {
        struct stat info {};
        if (::lstat(file.c_str(), &info) != 0) continue;
        const mode_t mode = info.st_mode & 0600;
        if ((info.st_mode & 07777) != mode && ::chmod(file.c_str(), mode) != 0)
            return systemError("cannot make " + file + " private");
    }
    return {};
}

// The file itself, once the copy has passed: made private and opened for the run's flushes.
Attempt openForWriting(const std::string& path, bool fresh, std::unique_ptr<Connection>& connection) {
    if (std::string failed = makePrivate(path); !failed.empty()) return unusable(failed);
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
    connection = std::make_unique<Connection>(db); // closes the handle on every path out
    if (rc != SQLITE_OK) return unusable(sqlite3_errmsg(db));
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 1000);
    if (sqlite3_db_readonly(db, "main") != 0) return unusable("it can only be read");

    // WAL with synchronous=FULL: a flush is on the disk when it returns, and survives the game crashing
    // at any point and a power cut alike.
    std::string mode;
    if (Attempt set = firstText(db, "PRAGMA journal_mode=WAL", mode); set.outcome != Outcome::Ready)
        return unusable(set.reason);
    if (mode != "wal") return unusable("its journal cannot be switched to a write-ahead log");
    if (const int set = execute(db, "PRAGMA synchronous=FULL"); set != SQLITE_OK)
        return unusable(sqlite3_errmsg(db));
    // The journal stays a few saves long: emptied into the file every 16 pages, and cut back to 64 KB
    // whenever it starts over. Left to SQLite's defaults it grows to 4 MB before the first checkpoint and
    // never shrinks, which on a nearly full disk takes the space the saves themselves need.
    if (const int set = execute(db, "PRAGMA journal_size_limit=65536; PRAGMA wal_autocheckpoint=16");
        set != SQLITE_OK)
        return unusable(sqlite3_errmsg(db));
    if (fresh)
        if (const int made = execute(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)");
            made != SQLITE_OK)
            return unusable(sqlite3_errmsg(db));
    if (std::string failed = connection->prepare(); !failed.empty()) return unusable(failed);
    return {};
}

Attempt tryOpen(const std::string& path, Opened& opened) {
    createPrivately(path);
    // A file the game may not write would take every save of the run; it is refused like an unopenable one,
    // before it is judged: a read-only file is the player's to keep as it is, even a damaged one.
    if (::access(path.c_str(), W_OK) != 0) return unusable(systemError("it cannot be written"));
    bool fresh = false;
    if (Attempt judged = inspectCopy(path, opened.rows, fresh); judged.outcome != Outcome::Ready)
        return judged;
    Attempt attempt = openForWriting(path, fresh, opened.connection);
    if (attempt.outcome != Outcome::Ready) opened.connection.reset();
    return attempt;
}

// The damaged file and its journals keep their bytes under a new name; nothing is deleted, and an older
// damaged copy is never overwritten.
std::string moveAside(const std::string& path, std::string& movedTo) {
    const std::string stamp = path + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    movedTo = stamp;
    const auto taken = [](const std::string& name) {
        if (exists(name)) return true;
        for (const char* journal : kJournals)
            if (exists(name + journal)) return true;
        return false;
    };
    for (int n = 2; taken(movedTo); ++n)
        movedTo = stamp + "-" + std::to_string(n);
    // The journals go first: a file whose journal has gone ahead of it is still whole, while a journal
    // left behind would be matched to the fresh file made under the old name.
    for (const char* journal : kJournals)
        if (exists(path + journal) && ::rename((path + journal).c_str(), (movedTo + journal).c_str()) != 0)
            return std::strerror(errno);
    if (::rename(path.c_str(), movedTo.c_str()) != 0) return std::strerror(errno);
    return {};
}

Opened refused(Opened opened, const std::string& path, const std::string& reason, const Say& say) {
    say("store: cannot use " + path + " (" + reason + "); nothing will be saved to it");
    opened.connection.reset();
    opened.lock = {};
    opened.rows = {};
    opened.refusal = reason;
    return opened;
}

} // namespace

Opened openDatabase(const std::string& path, const Say& say) {
    Opened opened;
    if (path.empty()) return refused(std::move(opened), path, "no file named", say);
    const fs::path folder = fs::path(path).parent_path();
    if (!folder.empty())
        if (std::string failed = makeFolders(folder); !failed.empty())
            return refused(std::move(opened), path, failed, say);
    if (std::string failed = checkPlace(path); !failed.empty())
        return refused(std::move(opened), path, failed, say);

    std::string lockFailure;
    switch (opened.lock.take(path, lockFailure)) {
    case SaveLock::Result::Held:
        removeAbandonedCheckFolders(path);
        break;
    case SaveLock::Result::InUse:
        opened.inUse = true;
        return refused(std::move(opened), path, "this progress file is in use by another running game", say);
    case SaveLock::Result::Failed:
        return refused(std::move(opened), path, lockFailure, say);
    }

    Attempt attempt = tryOpen(path, opened);
    if (attempt.outcome == Outcome::Damaged) {
        opened.rows = {};
        std::string movedTo;
        if (std::string failed = moveAside(path, movedTo); !failed.empty())
            return refused(std::move(opened), path,
                           "not a readable progress database, and moving it aside failed: " + failed, say);
        say("store: " + path + " is not a readable progress database (" + attempt.reason + "); moved it to " +
            movedTo + " and started with fresh progress");
        attempt = tryOpen(path, opened);
    }
    if (attempt.outcome != Outcome::Ready) return refused(std::move(opened), path, attempt.reason, say);
    return opened;
}

} // namespace platform::sqlite
