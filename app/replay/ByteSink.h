#pragma once
// Where a replay's bytes go: a file as the game goes, or memory (tests; a front end that offers the
// recording for download hands its bytes on from there).

#include <cstdint>
#include <string>
#include <vector>

namespace replay {

class ByteSink {
  public:
    virtual ~ByteSink() = default;
    // Appends the bytes; false once anything could not be written.
    virtual bool write(const uint8_t* data, size_t size) = 0;
};

class MemorySink : public ByteSink {
  public:
    bool write(const uint8_t* data, size_t size) override {
        bytes.insert(bytes.end(), data, data + size);
        return true;
    }
    std::vector<uint8_t> bytes;
};

// Each write goes straight to the file (no buffer of our own), so a crash loses nothing written before it.
class FileSink : public ByteSink {
  public:
    // Creates or empties the file, readable by its owner only. ok() tells whether that worked.
    explicit FileSink(std::string path);
    ~FileSink() override;
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;
    bool write(const uint8_t* data, size_t size) override;
    bool ok() const { return fd_ >= 0 && !failed_; }
    const std::string& path() const { return path_; }
    const std::string& error() const { return error_; } // why it failed, for the one line that says so

  private:
    std::string path_;
    std::string error_;
    int fd_ = -1;
    bool failed_ = false;
};

} // namespace replay
