/*
 * Encodes numbers and text as bytes and reads them back, the same on any machine because shifts,
 * not memory layout, set the byte order, lowest byte first. Reads go through need(), whose failure
 * sticks: later reads give zero or empty values, so a caller can read a whole record and check
 * once. The checksum at the end works on plain bytes, apart from the writer and the cursor.
 */
#include "app/replay/Bytes.h"

#include <zlib.h>

#include <algorithm>

#include "platform/core/BitCast.h"

namespace replay {

void ByteWriter::u32(uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes_.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void ByteWriter::u64(uint64_t value) {
    for (int i = 0; i < 8; ++i)
        bytes_.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void ByteWriter::f32(float value) { u32(platform::bitCast<uint32_t>(value)); }

// Seven bits go out per byte, lowest first, with the top bit set while more follow: 300 becomes
// 0xAC 0x02.
void ByteWriter::varint(uint64_t value) {
    while (value >= 0x80) {
        bytes_.push_back(static_cast<uint8_t>(value | 0x80));
        value >>= 7;
    }
    bytes_.push_back(static_cast<uint8_t>(value));
}

// Interleaves the signs so small negatives stay short: 0, -1, 1, -2 become 0, 1, 2, 3.
void ByteWriter::signedVarint(int64_t value) {
    const auto bits = static_cast<uint64_t>(value);
    varint((bits << 1) ^ (value < 0 ? ~uint64_t{0} : 0));
}

void ByteWriter::text(std::string_view value) {
    varint(value.size());
    bytes_.insert(bytes_.end(), value.begin(), value.end());
}

// A failed check leaves the position where it was.
bool ByteCursor::need(size_t count) {
    if (failed_ || left() < count) {
        failed_ = true;
        return false;
    }
    return true;
}

uint8_t ByteCursor::u8() { return need(1) ? *at_++ : 0; }

uint32_t ByteCursor::u32() {
    if (!need(4)) return 0;
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= static_cast<uint32_t>(*at_++) << (8 * i);
    return value;
}

uint64_t ByteCursor::u64() {
    if (!need(8)) return 0;
    uint64_t value = 0;
    for (int i = 0; i < 8; ++i)
        value |= static_cast<uint64_t>(*at_++) << (8 * i);
    return value;
}

float ByteCursor::f32() { return platform::bitCast<float>(u32()); }

uint64_t ByteCursor::varint() {
    uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        if (!need(1)) return 0;
        const uint8_t byte = *at_++;
        // The tenth byte may only carry the top bit of a 64-bit number.
        if (shift == 63 && byte > 1) break;
        value |= static_cast<uint64_t>(byte & 0x7f) << shift;
        if (!(byte & 0x80)) return value;
    }
    failed_ = true;
    return 0;
}

int64_t ByteCursor::signedVarint() {
    const uint64_t bits = varint();
    // The right side is all ones for an odd number and zero for an even one, so 3 gives -2.
    return static_cast<int64_t>((bits >> 1) ^ (~(bits & 1) + 1));
}

std::string ByteCursor::text(size_t maxBytes) {
    const uint64_t size = varint();
    // Compared at 64 bits, before the cast to size_t could cut a huge length down.
    if (size > maxBytes) failed_ = true;
    if (failed_ || !need(static_cast<size_t>(size))) return {};
    std::string value(reinterpret_cast<const char*>(at_), static_cast<size_t>(size));
    at_ += size;
    return value;
}

// Too few bytes fail this cursor and the returned one alike; a later failure inside the part stays
// there.
ByteCursor ByteCursor::take(size_t count) {
    if (!need(count)) {
        ByteCursor none(at_, 0);
        none.failed_ = true;
        return none;
    }
    ByteCursor part(at_, count);
    at_ += count;
    return part;
}

uint32_t crc32Of(const uint8_t* data, size_t size) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes lengths as 32-bit numbers; blocks are far smaller, but the loop keeps it right anyway.
    while (size > 0) {
        const auto part = static_cast<uInt>(std::min<size_t>(size, 1u << 30));
        crc = crc32(crc, data, part);
        data += part;
        size -= part;
    }
    return static_cast<uint32_t>(crc);
}

} // namespace replay
