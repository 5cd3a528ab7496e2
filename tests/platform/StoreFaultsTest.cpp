// The store against files a hostile tester leaves: a save held by another game, a read-only one, one with
// its journals beside a damaged file, a broken index, a prefs table that refuses writes, loose modes and a
// symbolic link.

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>

#include "platform/StoreFileFixture.h"

namespace {

// Gives the permission bits alone, or 0 when the file cannot be read, so a missing file also fails
// a comparison with 0600.
mode_t modeOf(const std::string& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

// Runs `check` in a child process and answers its verdict; the child ends with SIGKILL when asked, as a
// crashed game would, else with the check's answer. A root tester's child gives up root first, so that a
// file's mode binds it as it binds a player.
bool inChildProcess(const std::function<bool()>& check, bool asPlayer, bool crash = false) {
    // The child works on a copy of the test's memory: what it changes in the log or the fixture
    // never reaches the parent, and only its exit status comes back.
    const pid_t child = ::fork();
    if (child == 0) {
        // The group goes first, since a process that has given up root may no longer change it. A
        // failure exits with 3, which the parent reads as a failed check.
        if (asPlayer && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        const bool verdict = check();
        // _exit, unlike exit, runs no exit handlers and flushes no stdio buffers copied from the
        // parent, so the runner's output is not written twice.
        if (crash) ::raise(SIGKILL);
        ::_exit(verdict ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return crash ? WIFSIGNALED(status) : WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

TEST_F(StoreFile, OneRunningGamePerSaveAndTheFirstIsNeverOverwritten) {
    auto first = open();
    ASSERT_TRUE(first->onDisk());
    first->setInt("WinRateInt", 293);
    // Flushed before the second game opens, so the 0 that game reads cannot come from a value not
    // yet written.
    ASSERT_TRUE(first->flush());

    {
        // The block ends the second store before the first saves again: closing the refused one
        // must not disturb the one that holds the save.
        auto second = open();
        EXPECT_FALSE(second->onDisk());
        EXPECT_TRUE(second->inUse());
        EXPECT_EQ(second->getInt("WinRateInt"), 0) << "the second game reads nothing of the first's";
        // A store that is not on disk still accepts the call; only flush reports that nothing was
        // saved.
        second->setInt("WinRateInt", 152);
        EXPECT_FALSE(second->flush());
        ASSERT_FALSE(log.lines.empty());
        EXPECT_NE(log.lines[0].find("this progress file is in use by another running game"),
                  std::string::npos)
            << log.lines[0];
    }
    EXPECT_TRUE(damagedCopies().empty()) << "a save in use is not a damaged one";
    EXPECT_TRUE(fs::exists(path + "-wal")) << "the first game's journal is left alone";

    SqliteStore otherSave((folder / "other.db").string(), &log);
    EXPECT_TRUE(otherSave.onDisk()) << "games on different saves never block each other";

    first->setInt("WinRateInt", 294);
    EXPECT_TRUE(first->flush());
    // Must come before the next open, which would otherwise be refused as the second game was.
    first.reset();
    auto later = open();
    EXPECT_TRUE(later->onDisk()) << "the lock goes with the game that held it";
    EXPECT_EQ(later->getInt("WinRateInt"), 294);
}

TEST_F(StoreFile, AGameThatCrashedLeavesNoLockBehind) {
    ASSERT_TRUE(inChildProcess(
        [this] {
            SqliteStore store(path, &log);
            store.setInt("Lvl", 6);
            return store.onDisk() && store.flush();
        },
        false, true));
    auto store = open();
    EXPECT_TRUE(store->onDisk());
    // The value was set in another process, so the parent can only have it from the file.
    EXPECT_EQ(store->getInt("Lvl"), 6);
}

// Read-only is the player's word to leave the file as it is: a damaged one is not moved aside either.
TEST_F(StoreFile, AReadOnlySaveIsRefusedAtOpenWhateverItHolds) {
    for (const char* held : {"WAL", "DELETE", "damaged"}) {
        SCOPED_TRACE(held);
        // Starts each round afresh, because the one before leaves a 0444 file and, under root, a
        // folder with changed mode.
        fs::remove_all(folder);
        fs::create_directories(folder);
        if (std::string(held) == "damaged")
            writeFile(std::string(8192, '\x5a'));
        else
            sql(std::string("PRAGMA journal_mode=") + held +
                "; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL); INSERT INTO prefs "
                "VALUES('Lvl', 3)");
        ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
        if (::geteuid() == 0) { // the player who runs the check owns the file, as players own their saves
            ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
            // The child must still be able to create files beside the save, so that the refusal
            // comes from the mode of the file itself.
            ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
        }
        const std::string bytes = readFile(path);
        EXPECT_TRUE(inChildProcess(
            [this] {
                // The child inherits the lines logged so far; cleared, lines[0] belongs to this
                // open.
                log.lines.clear();
                SqliteStore store(path, &log);
                // inUse must be false as well: a save that cannot be written is reported
                // differently from one held by another game.
                return !store.onDisk() && !store.inUse() && !log.lines.empty() &&
                       log.lines[0].find("cannot use " + path) != std::string::npos &&
                       log.lines[0].find("cannot be written") != std::string::npos;
            },
            true));
        // Compared inside EXPECT_TRUE so that a failure does not print the binary contents.
        EXPECT_TRUE(readFile(path) == bytes) << "a refused file is left as it was";
        EXPECT_TRUE(damagedCopies().empty());
    }
}

TEST_F(StoreFile, ADamagedSaveIsSetAsideWithItsJournalsExactlyAsFound) {
    // Another program's database, caught as a killed program leaves it: its journal and the journal's
    // index beside it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_exec(
        db, "PRAGMA journal_mode=WAL; CREATE TABLE scores(who, points); INSERT INTO scores VALUES('a', 3)",
        nullptr, nullptr, nullptr);
    // Read while the connection is open: closing the last connection merges the journal into the
    // main file and deletes both side files.
    const std::string main = readFile(path), wal = readFile(path + "-wal"), shm = readFile(path + "-shm");
    sqlite3_close(db);
    ASSERT_FALSE(wal.empty());
    ASSERT_FALSE(shm.empty());
    // Puts back the unmerged state that the close has just undone, with all three files as they
    // were read.
    writeFile(main);
    std::ofstream(path + "-wal", std::ios::binary) << wal;
    std::ofstream(path + "-shm", std::ios::binary) << shm;

    auto store = open();
    EXPECT_TRUE(store->onDisk());
    EXPECT_FALSE(store->hasKey("Lvl"));
    const auto copies = damagedCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(readFile(copies[0]) == main);
    EXPECT_TRUE(readFile(copies[0].string() + "-wal") == wal) << "the journal moves with its file, unmerged";
    EXPECT_TRUE(readFile(copies[0].string() + "-shm") == shm);
    // The fresh store may have a journal of its own under this name, so only one with the old
    // contents counts as a failure.
    EXPECT_FALSE(fs::exists(path + "-wal") && readFile(path + "-wal") == wal)
        << "the old journal is not left beside the fresh file";
}

TEST_F(StoreFile, ABrokenIndexIsFoundAtOpenAndTheFileSetAside) {
    // DELETE mode leaves no separate journal, so the byte to be changed is in the main file.
    sql("PRAGMA journal_mode=DELETE; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
        "INSERT INTO prefs VALUES('NuDavaiDavaiVzlamivai', 500), ('Lvl', 3)");
    // One flipped byte in the key index: the table still reads, the index no longer matches it.
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* st = nullptr;
    // The TEXT primary key gives prefs an automatic index, the only index in this file.
    sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE type = 'index'", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    const int indexPage = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    std::string bytes = readFile(path);
    // SQLite counts pages from 1, so root page 3 would start at (3 - 1) * 4096 = 8192. This relies
    // on the default page size of 4096.
    const size_t pageStart = static_cast<size_t>(indexPage - 1) * 4096;
    // The key is stored in the table and again in the index; starting at the index page finds the
    // index's copy.
    const size_t at = bytes.find("NuDavai", pageStart);
    // Also catches a key that was not found, since npos is the largest size_t.
    ASSERT_LT(at, pageStart + 4096);
    // N becomes M, which still sorts after the L of Lvl, so the index stays in order and only a
    // comparison with the table shows the damage.
    bytes[at] = 'M';
    writeFile(bytes);

    auto store = open();
    EXPECT_TRUE(store->onDisk());
    EXPECT_FALSE(store->hasKey("Lvl")) << "fresh progress";
    ASSERT_EQ(damagedCopies().size(), 1u);
    ASSERT_FALSE(log.lines.empty());
    EXPECT_NE(log.lines[0].find("integrity check"), std::string::npos) << log.lines[0];
}

TEST_F(StoreFile, APrefsTableThatRefusesTheGamesWritesIsTreatedAsDamaged) {
    // Each schema accepts the row (7, 1) inserted below and refuses only some other write: a text
    // key, a text value, or an update of a key already there. The trigger does not fire on a plain
    // insert, so it shows only when an existing row is updated.
    const struct {
        const char* what;
        const char* schema;
    } cases[] = {
        {"an integer key", "CREATE TABLE prefs(key INTEGER PRIMARY KEY NOT NULL, value NOT NULL)"},
        {"a check on the value", "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL "
                                 "CHECK(typeof(value) = 'integer'))"},
        {"a trigger that raises",
         "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
         "CREATE TRIGGER refuse BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Copies set aside in an earlier case would otherwise be counted in this one.
        for (const auto& entry : fs::directory_iterator(folder))
            fs::remove_all(entry.path());
        log.lines.clear();
        sql(std::string(c.schema) + "; INSERT INTO prefs VALUES(7, 1)");
        const std::string before = readFile(path);

        auto store = open();
        ASSERT_TRUE(store->onDisk());
        const auto copies = damagedCopies();
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_TRUE(readFile(copies[0]) == before) << "the check's writes were rolled back, on a copy";
        // Between them these calls make the writes the three schemas refuse: text keys, a text
        // value, and a new value for an existing key.
        store->setInt("Lvl", 2);
        store->setString("TeamPlayerName", "A");
        store->setString("Lvl", "now a text");
        EXPECT_TRUE(store->flush()) << "the fresh file takes every write";
    }
}

TEST_F(StoreFile, TheSaveAndItsJournalsArePrivateWheneverTheGameOpensThem) {
    {
        auto store = open();
        store->setInt("Lvl", 1);
        ASSERT_TRUE(store->flush());
    }
    sql("PRAGMA journal_mode=WAL; INSERT INTO prefs VALUES('x', 1)"); // leaves no journal after closing
    // Loosened on purpose, so the 0600 expected below can only come from the store's own opening.
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    std::ofstream(path + "-wal").flush(); // a stray empty journal, as after a crash
    ASSERT_EQ(::chmod((path + "-wal").c_str(), 0644), 0);

    auto store = open();
    ASSERT_TRUE(store->onDisk());
    // A write makes sure the journal and its index exist when their modes are read.
    store->setInt("Lvl", 2);
    ASSERT_TRUE(store->flush());
    for (const std::string& file : {path, path + "-wal", path + "-shm", path + ".lock"}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(modeOf(file), 0600u);
    }
}

TEST_F(StoreFile, ASymbolicLinkAtTheSavesPlaceIsRefused) {
    const std::string target = (folder / "elsewhere.db").string();
    // A dangling link matters because an ordinary open that may create files follows it and makes
    // the target.
    for (const bool dangling : {true, false}) {
        SCOPED_TRACE(dangling ? "dangling" : "to a file");
        // Removes the link itself, not the file it points to, which is why the target is removed
        // separately.
        fs::remove(path);
        fs::remove(target);
        log.lines.clear();
        if (!dangling) std::ofstream(target) << "";
        fs::create_symlink(target, path);

        auto store = open();
        EXPECT_FALSE(store->onDisk());
        EXPECT_EQ(fs::exists(target), !dangling) << "nothing is made at the link's target";
        ASSERT_FALSE(log.lines.empty());
        EXPECT_NE(log.lines[0].find("symbolic link"), std::string::npos) << log.lines[0];
    }
}

TEST_F(StoreFile, AnUnusableTemporaryFolderDoesNotKeepTheGameFromItsSave) {
    { open()->setInt("Lvl", 1); }
    const char* saved = std::getenv("TMPDIR");
    // Copied before setenv, which may invalidate the pointer getenv returned. After that, saved
    // only tells whether the variable was set.
    const std::string before = saved ? saved : "";
    ::setenv("TMPDIR", (folder / "no such folder").c_str(), 1);
    auto store = open();
    // Restored before the expectations, since the store has already opened under the unusable
    // folder and later tests need the real value.
    saved ? ::setenv("TMPDIR", before.c_str(), 1) : ::unsetenv("TMPDIR");
    EXPECT_TRUE(store->onDisk());
    EXPECT_TRUE(damagedCopies().empty());
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find("dodgeball-check"), std::string::npos)
            << "the check's own copy is cleared away";
}
