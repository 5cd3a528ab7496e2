/*
 * Reads files in fixed-size chunks and applies the caller's limits while reading, so the size need
 * not be known beforehand. Both readers open through one helper whose handle closes itself, even
 * when a limit or the caller's callback throws. Once no more data comes they ask for a read error,
 * since a zero from fread can mean that as well as the end of the file.
 */
#include "app/balance/TextFile.h"

#include <cstring>
#include <stdexcept>

namespace balance {

namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

File open(const std::string& path) {
    File file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) throw std::runtime_error(path + ": cannot be read");
    return file;
}

std::string sizeText(size_t bytes) {
    return bytes >= 1024 * 1024 ? std::to_string(bytes / (1024 * 1024)) + " MB"
                                : std::to_string(bytes / 1024) + " KB";
}

} // namespace

std::string readBoundedFile(const std::string& path, size_t mostBytes) {
    const File file = open(path);
    std::string contents;
    char chunk[16384];
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0;) {
        // Checked before appending, so the text held never passes the bound; a file of exactly
        // `mostBytes` is accepted.
        if (contents.size() + got > mostBytes)
            throw PastItsBound(path + ": larger than " + sizeText(mostBytes) +
                               ", more than such a file holds");
        contents.append(chunk, got);
    }
    if (std::ferror(file.get())) throw std::runtime_error(path + ": cannot be read");
    return contents;
}

void readLines(const std::string& path, size_t longestLine, uint64_t mostLines,
               const std::function<void(uint64_t number, const std::string& line)>& each) {
    const File file = open(path);
    std::string line;
    uint64_t number = 1;
    // Clears `line` after the call, so `each` must copy any text it wants to keep.
    const auto take = [&] {
        if (number > mostLines)
            throw PastItsBound(path + ": more than " + std::to_string(mostLines) +
                               " lines, more than its study can have written");
        each(number++, line);
        line.clear();
    };
    char chunk[65536];
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0;) {
        for (const char* at = chunk; at < chunk + got;) {
            const char* end =
                static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(chunk + got - at)));
            // A line can span chunks, so its pieces gather here. Checking the length before its
            // '\n' is found stops an endless line early.
            line.append(at, end ? end : chunk + got);
            if (line.size() > longestLine)
                throw PastItsBound(path + ": line " + std::to_string(number) + ": longer than " +
                                   std::to_string(longestLine) + " characters");
            if (!end) break;
            take();
            at = end + 1;
        }
    }
    if (std::ferror(file.get())) throw std::runtime_error(path + ": cannot be read");
    // Text after the last '\n' still counts as a line; a file that ends in '\n' gets no extra
    // empty one.
    if (!line.empty()) take();
}

} // namespace balance
