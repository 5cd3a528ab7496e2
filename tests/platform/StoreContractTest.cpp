// Both stores answer alike: the game's tests run on the one in memory, the game on the one on disk.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/services/Services.h"
#include "platform/store/SqliteStore.h"
#include "support/RecordingServices.h"

using namespace platform;

namespace {

// Runs every test of the suite once per kind of store. The log is declared before the store that
// holds its address, so it is destroyed after it.
struct Contract : ::testing::TestWithParam<const char*> {
    std::filesystem::path folder;
    testsupport::RecordingLog log;
    std::unique_ptr<KeyValueStore> store;

    void SetUp() override {
        if (std::string(GetParam()) == "memory") {
            store = std::make_unique<MemoryStore>();
            return;
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "storecontract-XXXXXX").string();
        // mkdtemp replaces the X characters inside the string itself, so the pattern must be a
        // writable copy. The new folder is this run's alone.
        folder = ::mkdtemp(pattern.data());
        store = std::make_unique<SqliteStore>((folder / "progress.db").string(), &log);
    }
    void TearDown() override {
        // The store is closed before its folder is removed, so no open database file is deleted
        // under it.
        store.reset();
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }
};

} // namespace

TEST_P(Contract, ReadsWritesAndDeletes) {
    KeyValueStore& s = *store;
    EXPECT_FALSE(s.hasKey("Lvl"));
    // Reading an absent key gives 0 or an empty text and does not create the key.
    EXPECT_EQ(s.getInt("Lvl"), 0);
    EXPECT_EQ(s.getString("TeamPlayerName"), "");

    s.setInt("Lvl", 3);
    s.setString("TeamPlayerName", "MY TEAM");
    EXPECT_EQ(s.getInt("Lvl"), 3);
    EXPECT_EQ(s.getString("TeamPlayerName"), "MY TEAM");
    EXPECT_EQ(s.getString("Lvl"), "") << "an integer read as text is absent";
    EXPECT_EQ(s.getInt("TeamPlayerName"), 0) << "a text read as integer is absent";

    s.setString("Lvl", "7"); // a key changes type with its last write
    EXPECT_EQ(s.getInt("Lvl"), 0);
    EXPECT_EQ(s.getString("Lvl"), "7");

    s.deleteKey("Lvl");
    // Deleting a key that was never written is no error and logs nothing, as the last check
    // confirms.
    s.deleteKey("NeverWritten");
    EXPECT_FALSE(s.hasKey("Lvl"));
    EXPECT_TRUE(s.flush());
    EXPECT_TRUE(s.hasKey("TeamPlayerName"));
    EXPECT_TRUE(log.lines.empty());
}

INSTANTIATE_TEST_SUITE_P(Stores, Contract, ::testing::Values("memory", "file"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param) == "memory" ? "InMemory" : "OnFile";
                         });
