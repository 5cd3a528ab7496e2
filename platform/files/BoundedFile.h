#pragma once
// Reading a whole file from outside the game with a bound on what it may cost: a path that names a device,
// a pipe or a huge file by mistake is refused once it passes the bound, instead of being read until memory
// runs out. Plain C reads: the streams' first use costs the browser build tens of milliseconds of its start.

#include <cstddef>
#include <string>

namespace platform {

struct BoundedFile {
    std::string bytes;
    // Empty when the whole file was read; else why not, to follow the file's name or "it": "cannot be opened:
    // <reason>", "is a folder, not a file", "cannot be read" or "is larger than <bound>".
    std::string error;
};

BoundedFile readBoundedFile(const std::string& path, size_t mostBytes);

// "4 MB", "64 KB", "100 bytes": a bound as a line says it.
std::string sizeInWords(size_t bytes);

} // namespace platform
