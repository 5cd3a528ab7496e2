// The store against a real file in a fresh temporary folder.

#include <sys/stat.h>

#include <cstdlib>
#include <functional>

#include "platform/StoreFileFixture.h"

// The first store ends with the inner block, so the second knows only what reached the file. Lvl
// and Gone are saved by the first flush and then changed by the second, which covers overwriting
// and deleting rows already on disk.
TEST_F(StoreFile, FlushedValuesComeBackAfterReopening) {
    {
        auto store = open();
        EXPECT_TRUE(store->onDisk());
        store->setInt("Lvl", 7);
        // Too large for 32 bits, so any narrowing on the way to the file or back would show.
        store->setInt("Big", -9'000'000'000'000LL);
        store->setString("TeamPlayerName", "КОМАНДА 😀");
        store->setString("Empty", "");
        store->setInt("Gone", 1);
        EXPECT_EQ(store->getInt("Lvl"), 7) << "a write is seen at once, before any flush";
        ASSERT_TRUE(store->flush());
        store->deleteKey("Gone");
        store->setInt("Lvl", 8);
        ASSERT_TRUE(store->flush());
        EXPECT_EQ(store->pendingCount(), 0u);
    }
    auto store = open();
    EXPECT_EQ(store->getInt("Lvl"), 8);
    EXPECT_EQ(store->getInt("Big"), -9'000'000'000'000LL);
    EXPECT_EQ(store->getString("TeamPlayerName"), "КОМАНДА 😀");
    // getString gives "" for a missing key as well, so only hasKey tells a stored empty text from
    // no entry.
    EXPECT_TRUE(store->hasKey("Empty"));
    EXPECT_EQ(store->getString("Empty"), "");
    EXPECT_FALSE(store->hasKey("Gone"));
    EXPECT_EQ(typeOnDisk("Lvl"), "integer");
    EXPECT_EQ(typeOnDisk("TeamPlayerName"), "text");
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(StoreFile, AReadOfTheOtherTypeAnswersAsAbsent) {
    {
        auto store = open();
        store->setString("Zvuk", "1");
        store->setInt("PTname1", 5);
        store->flush();
    }
    // Adds a real and a blob, which setInt and setString do not produce, while no store is open.
    sql("INSERT INTO prefs(key, value) VALUES('Real', 2.5), ('Blob', x'01')");
    auto store = open();
    // The text "1" would read as 1 if it were converted. The answer is 0, yet the key still counts
    // as present.
    EXPECT_EQ(store->getInt("Zvuk"), 0);
    EXPECT_TRUE(store->hasKey("Zvuk"));
    EXPECT_EQ(store->getString("PTname1"), "");
    EXPECT_EQ(store->getInt("Real"), 0);
    EXPECT_EQ(store->getString("Blob"), "");
    EXPECT_FALSE(store->hasKey("Real")) << "values the game never writes are not the game's";
}

// Only the value 100 is flushed. The later 50, the new key and the deletion are still pending when
// the store is destroyed, and destruction does not flush them, so 100 comes back.
TEST_F(StoreFile, WritesSinceTheLastFlushAreLostWithoutHarmingTheFlushedOnes) {
    {
        auto store = open();
        store->setInt("NuDavaiDavaiVzlamivai", 100);
        store->flush();
        store->setInt("NuDavaiDavaiVzlamivai", 50);
        store->setInt("SkinUnlockBox3", 1);
        store->deleteKey("NuDavaiDavaiVzlamivai");
    } // gone without a flush, as in a crash
    auto store = open();
    EXPECT_EQ(store->getInt("NuDavaiDavaiVzlamivai"), 100);
    EXPECT_FALSE(store->hasKey("SkinUnlockBox3"));
}

TEST_F(StoreFile, AFailedFlushWritesNothingAndKeepsTheChangesForTheNextOne) {
    { open()->flush(); }
    // The trigger needs the prefs table, which the store opened just above has created. ABORT by
    // itself undoes only the failing statement, so rows written earlier in the same transaction go
    // away only with a rollback.
    sql("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'poison' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    {
        auto store = open();
        store->setInt("a first", 1); // written before the refused row within the same flush
        store->setInt("poison", 2);
        EXPECT_FALSE(store->flush());
        EXPECT_FALSE(store->saving());
        // Both changes stay pending, including the one SQLite had accepted before the refusal.
        EXPECT_EQ(store->pendingCount(), 2u);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("refused"), std::string::npos) << log.lines[0];
        EXPECT_EQ(store->getInt("a first"), 1) << "reads still see the unsaved writes";
        // typeOnDisk reads through a second connection, which sees committed rows only.
        EXPECT_EQ(typeOnDisk("a first"), "absent") << "all or nothing";
        for (int attempt = 0; attempt < 20; ++attempt)
            EXPECT_FALSE(store->flush());
        EXPECT_EQ(log.lines.size(), 1u) << "said once when saving starts failing, not at every attempt";

        // Dropping the trigger takes the write lock from another connection, so a failed flush
        // that left its transaction open would make this step fail as busy.
        sql("DROP TRIGGER refuse");
        EXPECT_TRUE(store->flush());
        EXPECT_TRUE(store->saving());
        EXPECT_EQ(store->pendingCount(), 0u);
        // One line for the first failure and one for the recovery, with nothing from the twenty
        // attempts between.
        ASSERT_EQ(log.lines.size(), 2u);
        EXPECT_NE(log.lines[1].find("saved to " + path + " again"), std::string::npos) << log.lines[1];
    }
    EXPECT_EQ(open()->getInt("poison"), 2);
}

// Spliced into a statement, the quote in the key would end the literal and run the DROP. The
// second key shows that the table and its other rows survive.
TEST_F(StoreFile, KeysAndTextsThatLookLikeSqlAreStoredLiterally) {
    const std::string key = "x'); DROP TABLE prefs; --";
    const std::string text = "Robert'); DELETE FROM prefs WHERE ('1'='1\"";
    {
        auto store = open();
        store->setString(key, text);
        store->setInt("kept", 3);
        ASSERT_TRUE(store->flush());
    }
    auto store = open();
    EXPECT_EQ(store->getString(key), text);
    EXPECT_EQ(store->getInt("kept"), 3);
}

TEST_F(StoreFile, TheFileAndItsFoldersAreCreatedPrivately) {
    // Neither of the two inner folders exists yet, so the store has to make both.
    path = (folder / "data" / "dodgeball" / "progress.db").string();
    auto store = open();
    store->setInt("Lvl", 1);
    ASSERT_TRUE(store->flush());
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat((folder / "data" / "dodgeball").c_str(), &info), 0);
    // Masks only the group and other bits, which must be clear, and leaves the owner's bits
    // unchecked. The file above must match 0600 exactly.
    EXPECT_EQ(info.st_mode & 0077, 0u);
    // Checked while the store is open, because SQLite normally removes the log when the last
    // connection closes.
    ASSERT_EQ(::stat((path + "-wal").c_str(), &info), 0) << "the journal is a write-ahead log";
    EXPECT_EQ(info.st_mode & 0077, 0u);
}

// One way to spoil the file: a label for the failure trace, and an action that gets the fixture so
// it can use its helpers.
struct DamageCase {
    const char* what;
    std::function<void(StoreFile&)> damage;
};

TEST_F(StoreFile, AFileThatIsNotAProgressDatabaseIsMovedAsideAndProgressStartsFresh) {
    const DamageCase cases[] = {
        {"garbage bytes", [](StoreFile& f) { f.writeFile(std::string(3000, '\x5a')); }},
        {"a few bytes", [](StoreFile& f) { f.writeFile("hello"); }},
        {"another program's tables", [](StoreFile& f) { f.sql("CREATE TABLE scores(who, points)"); }},
        {"prefs with other columns", [](StoreFile& f) { f.sql("CREATE TABLE prefs(name, value, extra)"); }},
        {"a damaged page",
         [](StoreFile& f) {
             f.sql("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
                   "INSERT INTO prefs VALUES('Lvl', 3)");
             std::string bytes = readFile(f.path);
             // With SQLite's default page of 4096 bytes, the first page keeps a valid header and
             // schema while the page holding the row is overwritten. The file still looks like a
             // progress database until its rows are read.
             for (size_t i = 4096; i < bytes.size(); ++i)
                 bytes[i] = '\xff';
             f.writeFile(bytes);
         }},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one fixture, so a copy or log line left from the previous case would
        // break the counts of one below.
        for (const auto& entry : fs::directory_iterator(folder))
            fs::remove_all(entry.path());
        log.lines.clear();
        c.damage(*this);
        // Taken before the store opens, since opening moves the file away.
        const std::string before = readFile(path);

        auto store = open();
        EXPECT_TRUE(store->onDisk());
        EXPECT_FALSE(store->hasKey("Lvl"));
        const auto copies = damagedCopies();
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_TRUE(readFile(copies[0]) == before) << "the damaged file keeps its bytes";
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("not a readable progress database"), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(copies[0].string()), std::string::npos) << log.lines[0];

        store->setInt("Lvl", 2);
        ASSERT_TRUE(store->flush());
        // Closes the store first, so the value read next comes from the replacement file.
        store.reset();
        EXPECT_EQ(open()->getInt("Lvl"), 2);
    }
}

// Each unnamed store is destroyed at its semicolon, so the path is free for the next write. If
// both copies got the same name, one would replace the other and the count would be 1.
TEST_F(StoreFile, ASecondDamageInTheSameSecondKeepsTheFirstCopy) {
    writeFile("first garbage");
    open();
    writeFile("second garbage");
    open();
    const auto copies = damagedCopies();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_TRUE(readFile(copies[0]) != readFile(copies[1]));
}

// A path that cannot be opened is treated differently from a file with bad contents: nothing is
// moved aside, and the store goes on in memory. Reads see the write, while each flush reports
// failure.
TEST_F(StoreFile, AFileThatCannotBeOpenedIsLeftAloneAndFlushesFail) {
    fs::create_directory(path); // a folder where the file should be
    auto store = open();
    EXPECT_FALSE(store->onDisk());
    EXPECT_TRUE(damagedCopies().empty());
    EXPECT_TRUE(fs::is_directory(path));
    store->setInt("Lvl", 4);
    EXPECT_EQ(store->getInt("Lvl"), 4);
    EXPECT_FALSE(store->flush());
    EXPECT_FALSE(store->flush());
    EXPECT_EQ(log.lines.size(), 2u) << "one line at open, one for the failed flushes";
}

TEST(StorePath, DefaultPathFollowsXdgDataHomeThenHome) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    // Copied at once, because setenv may invalidate the text getenv points to. The old pointers
    // serve later only as null checks.
    const std::string xdg = savedXdg ? savedXdg : "", home = savedHome ? savedHome : "";

    ::setenv("XDG_DATA_HOME", "/data/me", 1);
    ::setenv("HOME", "/home/me", 1);
    EXPECT_EQ(SqliteStore::defaultPath(), "/data/me/dodgeball/progress.db");
    ::setenv("XDG_DATA_HOME", "", 1);
    // An empty variable counts as unset, so the path falls back to HOME.
    EXPECT_EQ(SqliteStore::defaultPath(), "/home/me/.local/share/dodgeball/progress.db");
    ::setenv("XDG_DATA_HOME", "relative/dir", 1);
    // A relative path is ignored in the same way, so the save does not depend on the working
    // directory.
    EXPECT_EQ(SqliteStore::defaultPath(), "/home/me/.local/share/dodgeball/progress.db");

    // The environment is shared by the whole process, so both variables are put back. One that was
    // unset is removed again, not left empty.
    savedXdg ? ::setenv("XDG_DATA_HOME", xdg.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
    savedHome ? ::setenv("HOME", home.c_str(), 1) : ::unsetenv("HOME");
}
