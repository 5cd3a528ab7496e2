#include "app/replay/BuildId.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace replay {

namespace {

void mix(uint64_t& hash, const char* data, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        hash ^= static_cast<uint8_t>(data[i]);
        hash *= 0x100000001b3ull;
    }
}

} // namespace

std::string buildIdFor(const std::string& version, const std::string& dataFolder) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code failure;
    for (fs::recursive_directory_iterator it(dataFolder, failure), end; !failure && it != end;
         it.increment(failure))
        if (it->is_regular_file(failure)) files.push_back(it->path());
    std::sort(files.begin(), files.end());
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const fs::path& file : files) {
        const std::string name = fs::relative(file, dataFolder, failure).generic_string();
        mix(hash, name.c_str(), name.size() + 1);
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const uint64_t size = bytes.size();
        mix(hash, reinterpret_cast<const char*>(&size), sizeof size);
        mix(hash, bytes.data(), bytes.size());
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return version + "+data." + hex;
}

} // namespace replay
