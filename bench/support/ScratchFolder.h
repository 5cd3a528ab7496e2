#pragma once
// A folder of its own under the temporary folder, removed with everything the benchmark left in it.

#include <filesystem>

namespace bench {

class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; } // empty: none could be made

  private:
    std::filesystem::path path_;
};

} // namespace bench
