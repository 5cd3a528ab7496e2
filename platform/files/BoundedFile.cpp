/*
 * Reads a file chunk by chunk into one string, giving either all its bytes or an error with no
 * bytes.
 */
#include "platform/files/BoundedFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace platform {

std::string sizeInWords(size_t bytes) {
    // Only exact multiples get a unit, so nothing is rounded: 65536 gives "64 KB", 1536 stays
    // "1536 bytes".
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KB";
    return std::to_string(bytes) + " bytes";
}

BoundedFile readBoundedFile(const std::string& path, size_t mostBytes) {
    BoundedFile read;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) {
        read.error = std::string("cannot be opened: ") + std::strerror(errno);
        return read;
    }
    // A folder opens for reading on Linux and then fails every read.
    struct stat info {};
    if (::fstat(::fileno(file.get()), &info) == 0 && S_ISDIR(info.st_mode)) {
        read.error = "is a folder, not a file";
        return read;
    }
    char chunk[16384];
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0;) {
        // Checked before appending, so the string never outgrows the bound; a file of exactly
        // mostBytes still passes.
        if (read.bytes.size() + got > mostBytes) {
            read.bytes.clear();
            read.error = "is larger than " + sizeInWords(mostBytes);
            return read;
        }
        read.bytes.append(chunk, got);
    }
    // fread returns 0 both at the end and on failure; only ferror tells a partial read from a
    // whole one.
    if (std::ferror(file.get())) {
        read.bytes.clear();
        read.error = "cannot be read";
    }
    return read;
}

} // namespace platform
