#pragma once
// The replay file's small encodings: little-endian fixed-width numbers, variable-length unsigned
// numbers (seven bits a byte, low first), zig-zag signed numbers and length-prefixed strings. Reading
// never goes past the end it was given: a short or malformed field makes the cursor fail and stay failed.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace replay {

class ByteWriter {
  public:
    void u8(uint8_t value) { bytes_.push_back(value); }
    void u32(uint32_t value);
    void u64(uint64_t value);
    void f32(float value);
    void varint(uint64_t value);
    void signedVarint(int64_t value);
    void text(std::string_view value);
    void raw(const std::vector<uint8_t>& bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }

    const std::vector<uint8_t>& bytes() const { return bytes_; }
    std::vector<uint8_t>& bytes() { return bytes_; }
    void clear() { bytes_.clear(); }

  private:
    std::vector<uint8_t> bytes_;
};

class ByteCursor {
  public:
    ByteCursor(const uint8_t* data, size_t size) : at_(data), end_(data + size) {}

    uint8_t u8();
    uint32_t u32();
    uint64_t u64();
    float f32();
    uint64_t varint();
    int64_t signedVarint();
    // A string of at most `maxBytes` bytes; a longer one fails the cursor.
    std::string text(size_t maxBytes);
    // The next `count` bytes as a cursor of their own, skipped here.
    ByteCursor take(size_t count);

    bool failed() const { return failed_; }
    const uint8_t* data() const { return at_; }
    bool atEnd() const { return at_ == end_; }
    size_t left() const { return static_cast<size_t>(end_ - at_); }

  private:
    bool need(size_t count);

    const uint8_t* at_;
    const uint8_t* end_;
    bool failed_ = false;
};

uint32_t crc32Of(const uint8_t* data, size_t size);

} // namespace replay
