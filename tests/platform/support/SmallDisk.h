#pragma once
// A file system of a few megabytes of its own (tmpfs), mounted for one test and taken away after it, for
// what a nearly full disk does to the game. Mounting needs root, which CI has; elsewhere the test says so
// and is skipped.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace testsupport {

class SmallDisk {
  public:
    // Mounted on a fresh folder under the temporary folder; `ready()` is false (with the reason in
    // `why()`) where it cannot be.
    explicit SmallDisk(const std::string& size) {
        std::string pattern = (std::filesystem::temp_directory_path() / "smalldisk-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            why_ = std::string("no folder to mount on: ") + std::strerror(errno);
            return;
        }
        path_ = pattern;
        if (::geteuid() != 0) {
            why_ = "mounting a small file system needs root";
            return;
        }
        const std::string options = "size=" + size + ",mode=0777";
        if (::mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            why_ = std::string("mounting tmpfs failed: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool ready() const { return mounted_; }
    const std::string& why() const { return why_; }
    const std::filesystem::path& path() const { return path_; }

    // Fills the disk with one file, up to `leave` bytes short of full (0: until the disk refuses).
    void fill(const std::string& file, uintmax_t leave = 0) const {
        const std::filesystem::space_info space = std::filesystem::space(path_);
        std::ofstream out(path_ / file, std::ios::binary);
        const std::string block(4096, 'x');
        for (uintmax_t written = 0; out && (leave == 0 || written + block.size() + leave <= space.available);
             written += block.size())
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
    }

  private:
    std::filesystem::path path_;
    std::string why_;
    bool mounted_ = false;
};

// Skips the test where the disk cannot be mounted because the tester is not root; as root it must mount.
#define REQUIRE_SMALL_DISK(disk)                                                                             \
    do {                                                                                                     \
        if (::geteuid() != 0) GTEST_SKIP() << (disk).why();                                                  \
        ASSERT_TRUE((disk).ready()) << (disk).why();                                                         \
    } while (0)

} // namespace testsupport
