// The window's own recordings folder: made when missing, owner only, and never holding more than the
// newest few runs.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/replay/RecordingFolder.h"
#include "app/support/SaveFile.h"

namespace {

namespace fs = std::filesystem;

TEST(ReplayFolder, KeepsTheNewestRecordingsAndNamesTheNextByItsTime) {
    apptest::ScratchFolder scratch;
    // Neither level exists yet, so both have to be made.
    const std::string folder = scratch.file("deep/replays");
    std::string error;
    const std::string first = replay::newRecordingPath(folder, error, 3);
    ASSERT_FALSE(first.empty()) << error;
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(fs::path(first).parent_path(), fs::path(folder));
    EXPECT_TRUE(fs::path(first).filename().string().starts_with("run-20")) << first;
    // Puts the first recording on disk, so the next call has to count it and avoid its name.
    std::ofstream(first) << "x";
    // Older runs, and a file that is not a recording, which is left alone.
    for (const char* name : {"run-20200101-000000.dbreplay", "run-20200102-000000.dbreplay",
                             "run-20200103-000000.dbreplay", "notes.txt"})
        std::ofstream(folder + "/" + name) << "x";
    // The limit of 3 includes the run about to be recorded. Four recordings lie here, so the two
    // oldest go, and the third old one, the first path and the new one make three. Age shows in
    // the names, as the old files were all written just now.
    const std::string next = replay::newRecordingPath(folder, error, 3);
    EXPECT_NE(next, first) << "a second run within the same second gets a name of its own";
    EXPECT_FALSE(fs::exists(folder + "/run-20200101-000000.dbreplay"));
    EXPECT_FALSE(fs::exists(folder + "/run-20200102-000000.dbreplay"));
    EXPECT_TRUE(fs::exists(folder + "/run-20200103-000000.dbreplay"));
    EXPECT_TRUE(fs::exists(first));
    EXPECT_TRUE(fs::exists(folder + "/notes.txt"));
}

TEST(ReplayFolder, AFolderThatCannotBeMadeIsSaidSo) {
    apptest::ScratchFolder scratch;
    // An ordinary file stands where a parent folder is needed, so making the folder fails whatever
    // rights the user has.
    std::ofstream(scratch.file("file")) << "x";
    std::string error;
    EXPECT_TRUE(replay::newRecordingPath(scratch.file("file/replays"), error).empty());
    EXPECT_NE(error.find("cannot be made"), std::string::npos) << error;
}

} // namespace
