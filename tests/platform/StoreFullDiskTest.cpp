// The store on a disk that fills up, each on a small file system of its own: the journal must not take the
// space the saves need, saving must come back when space does, and a full temporary folder or a killed
// game's leftovers must not keep the game from its save.

#include <sys/file.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <optional>

#include "platform/StoreFileFixture.h"
#include "platform/support/SmallDisk.h"

namespace {

using testsupport::SmallDisk;

// TMPDIR pointed elsewhere for as long as it lives.
class TemporaryFolderAt {
  public:
    explicit TemporaryFolderAt(const fs::path& folder) {
        if (const char* was = std::getenv("TMPDIR")) before_ = was;
        ::setenv("TMPDIR", folder.c_str(), 1);
    }
    ~TemporaryFolderAt() { before_ ? ::setenv("TMPDIR", before_->c_str(), 1) : ::unsetenv("TMPDIR"); }

  private:
    // Empty when TMPDIR was not set, which differs from set to an empty string: the destructor
    // then unsets it again.
    std::optional<std::string> before_;
};

// A missing file counts as 0 bytes, so a journal that is gone passes an upper bound and fails a
// lower one.
uintmax_t sizeOf(const std::string& file) {
    std::error_code absent;
    const uintmax_t size = fs::file_size(file, absent);
    return absent ? 0 : size;
}

size_t linesWith(const std::vector<std::string>& lines, const std::string& text) {
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    }));
}

// Goes by name alone, so an ordinary file with the prefix is listed as well as a folder.
std::vector<std::string> checkFoldersIn(const fs::path& place) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(place))
        if (entry.path().filename().string().starts_with("dodgeball-check-"))
            found.push_back(entry.path().filename().string());
    return found;
}

// A stage's worth of saves: the counters, and now and then a finished tournament in the history.
void playStage(SqliteStore& store, int stage) {
    store.setInt("WinRateInt", stage);
    store.setInt("NuDavaiDavaiVzlamivai", stage * 50);
    store.setInt("Lvl", 1 + stage % 40);
    // The counters overwrite the same keys, while each tournament adds two new ones, so the save
    // itself grows slowly. Stage 1000 writes PTname250 as OLYMPIC CUP 1000.
    if (stage % 4 == 0) {
        store.setString("PTname" + std::to_string(stage / 4), "OLYMPIC CUP " + std::to_string(stage));
        store.setInt("PTplace" + std::to_string(stage / 4), 1 + stage % 9);
    }
}

} // namespace

TEST_F(StoreFile, TheJournalNeverTakesTheLastSpaceOfANearlyFullDisk) {
    const SmallDisk disk("2m");
    REQUIRE_SMALL_DISK(disk);
    disk.fill("other files", 512 * 1024);
    path = (disk.path() / "progress.db").string();
    // Kept outside the loop so that the second run continues the history: 2 runs of 500 saves end
    // at stage 1000.
    int stage = 0;
    for (int run = 0; run < 2; ++run) { // a later run on the same disk saves as well
        auto store = open();
        ASSERT_TRUE(store->onDisk());
        for (int save = 0; save < 500; ++save) {
            playStage(*store, ++stage);
            ASSERT_TRUE(store->flush()) << "run " << run << ", save " << save << ": " << log.lines.back();
            // Measured after each save, because a journal could outgrow the bound and shrink again
            // before the end.
            ASSERT_LE(sizeOf(path + "-wal"), 256u * 1024) << "run " << run << ", save " << save;
        }
    }
    auto store = open();
    EXPECT_EQ(store->getInt("WinRateInt"), stage);
    EXPECT_EQ(store->getString("PTname250"), "OLYMPIC CUP 1000");
}

TEST_F(StoreFile, SavingComesBackWithTheSpaceAndSaysSoOnce) {
    const SmallDisk disk("2m");
    REQUIRE_SMALL_DISK(disk);
    path = (disk.path() / "progress.db").string();
    auto store = open();
    for (int stage = 1; stage <= 40; ++stage) {
        playStage(*store, stage);
        ASSERT_TRUE(store->flush());
    }
    disk.fill("other files");
    store->setString("TeamPlayerName", "FULL DISK");
    // A short value might still fit into space the files already hold; 256 KiB makes the flush
    // need more.
    store->setString("a value larger than the space left", std::string(256 * 1024, 'v'));
    EXPECT_FALSE(store->flush());
    // The second failure must add no line to the log.
    EXPECT_FALSE(store->flush());
    EXPECT_FALSE(store->saving());
    EXPECT_EQ(linesWith(log.lines, "progress not saved"), 1u) << "one line when saving starts failing";

    fs::remove(disk.path() / "other files");
    // Nothing is set again after the failure, so this succeeds only if the store kept the unsaved
    // values to retry.
    EXPECT_TRUE(store->flush());
    EXPECT_TRUE(store->flush());
    EXPECT_TRUE(store->saving());
    EXPECT_EQ(linesWith(log.lines, "saved to " + path + " again"), 1u) << "one line when it works again";
    // Closes the store first, as a second one on the same save would be refused.
    store.reset();
    EXPECT_EQ(open()->getString("TeamPlayerName"), "FULL DISK");
}

// As an older game left it: it saved the same few keys until its journal filled the disk, and was killed.
TEST_F(StoreFile, AJournalThatFilledTheDiskIsEmptiedByTheNextSave) {
    const SmallDisk disk("2m");
    REQUIRE_SMALL_DISK(disk);
    path = (disk.path() / "progress.db").string();
    // The journal is filled in a child so that SIGKILL can end it with the connection open; a
    // normal close would merge and delete the journal.
    const pid_t child = ::fork();
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        // The checkpoint puts the table into the main file, and turning automatic checkpoints off
        // lets each later save lengthen the journal.
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT "
                     "NULL); INSERT INTO prefs VALUES('TeamPlayerName', 'A'); PRAGMA wal_checkpoint; PRAGMA "
                     "wal_autocheckpoint=0",
                     nullptr, nullptr, nullptr);
        for (int save = 0; save < 100000; ++save) {
            // The same key is rewritten with 3000 bytes of a changing letter (save 27 writes b),
            // so the journal grows while the data stays small.
            const std::string statement = "INSERT OR REPLACE INTO prefs VALUES('TeamPlayerName', '" +
                                          std::string(3000, static_cast<char>('a' + save % 26)) + "')";
            // The full disk ends the loop; 100000 saves of 3000 bytes would need about 300 MB, far
            // beyond 2 MB.
            if (sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) break;
        }
        ::raise(SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Makes sure the setup worked, since a small journal would let the checks below pass without
    // proving anything.
    ASSERT_GT(sizeOf(path + "-wal"), 1024u * 1024) << "the journal holds the disk";

    auto store = open();
    ASSERT_TRUE(store->onDisk());
    store->setInt("WinRateInt", 1);
    EXPECT_TRUE(store->flush()) << (log.lines.empty() ? "" : log.lines.back());
    // SQLite normally keeps a journal at its size after a checkpoint and reuses it, so a small
    // file here means it was really cut down.
    EXPECT_LE(sizeOf(path + "-wal"), 64u * 1024);
    EXPECT_EQ(store->getString("TeamPlayerName").size(), 3000u) << "what the journal held is kept";
}

TEST_F(StoreFile, AFullTemporaryFolderDoesNotKeepTheGameFromItsSave) {
    {
        auto store = open();
        for (int stage = 1; stage <= 400; ++stage)
            playStage(*store, stage);
        ASSERT_TRUE(store->flush());
    }
    const SmallDisk temporary("64k");
    REQUIRE_SMALL_DISK(temporary);
    temporary.fill("other files");
    // Declared after the disk and therefore destroyed before it, so TMPDIR no longer points there
    // when the disk goes.
    const TemporaryFolderAt redirected(temporary.path());
    auto store = open();
    EXPECT_TRUE(store->onDisk()) << (log.lines.empty() ? "" : log.lines[0]);
    EXPECT_EQ(store->getInt("WinRateInt"), 400);
    EXPECT_TRUE(damagedCopies().empty());
    // Both places are searched, because a check that finds no room in the temporary folder may run
    // beside the save.
    EXPECT_TRUE(checkFoldersIn(temporary.path()).empty());
    EXPECT_TRUE(checkFoldersIn(folder).empty()) << "the check beside the save is cleared away too";
}

TEST_F(StoreFile, CheckFoldersAKilledGameLeftAreClearedAtTheNextStart) {
    { open()->setInt("Lvl", 1); }
    const fs::path temporary = folder / "tmp";
    fs::create_directories(temporary);
    const TemporaryFolderAt redirected(temporary);
    // One leftover in each place a check may use: the temporary folder and the save's own folder.
    for (const fs::path& left : {temporary / "dodgeball-check-a1b2c3", folder / "dodgeball-check-d4e5f6"}) {
        fs::create_directories(left);
        std::ofstream(left / "progress.db") << std::string(4096, 'p');
    }
    // A check that another game, on another save, is running right now.
    const fs::path running = temporary / "dodgeball-check-g7h8i9";
    fs::create_directories(running);
    const int held = ::open(running.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(held, 0);
    // A flock belongs to the open file description, so the store's own attempt conflicts with this
    // one even within one process, just as it would with another game.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    std::ofstream(temporary / "dodgeball-check-notes") << "not a folder: not the game's";

    auto store = open();
    EXPECT_TRUE(store->onDisk());
    std::vector<std::string> left = checkFoldersIn(temporary);
    // Directory order is unspecified, so the names are sorted before they are compared.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"dodgeball-check-g7h8i9", "dodgeball-check-notes"}))
        << "a check still running, and what is not a check folder, stay";
    EXPECT_TRUE(checkFoldersIn(folder).empty());
    ::close(held);
}
