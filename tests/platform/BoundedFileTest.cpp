// Reading a whole file from outside within a bound: up to the bound it is read, past it (a huge file, an
// endless device) it is refused at the bound.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/files/BoundedFile.h"

namespace fs = std::filesystem;

TEST(BoundedFile, AFileIsReadUpToItsBoundAndRefusedPastIt) {
    const fs::path folder = fs::temp_directory_path() / ("boundedfile-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string file = (folder / "levels.json").string();
    std::ofstream(file, std::ios::binary) << std::string(40000, 'x');

    const platform::BoundedFile whole = platform::readBoundedFile(file, 40000);
    EXPECT_EQ(whole.error, "");
    EXPECT_EQ(whole.bytes.size(), 40000u);
    const struct {
        std::string path;
        size_t bound;
        const char* says;
    } refused[] = {
        {file, 39999, "is larger than 39999 bytes"},
        {"/dev/zero", 4u << 20, "is larger than 4 MB"}, // endless: refused at the bound
        {folder.string(), 4u << 20, "is a folder, not a file"},
        {(folder / "missing").string(), 4u << 20, "cannot be opened: No such file or directory"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.path);
        const platform::BoundedFile read = platform::readBoundedFile(c.path, c.bound);
        EXPECT_EQ(read.error, c.says);
        EXPECT_TRUE(read.bytes.empty());
    }
    fs::remove_all(folder);
}
