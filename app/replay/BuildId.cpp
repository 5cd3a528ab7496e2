#include "app/replay/BuildId.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace replay {

namespace {

// The hash carries over between calls, and both the order of the bytes and their values count.
void mix(uint64_t& hash, const char* data, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        hash ^= static_cast<uint8_t>(data[i]);
        hash *= 0x100000001b3ull;
    }
}

// An id is "<version>+<name>.<value>.<name>.<value>...": the version and named parts, compared by name.
struct IdPart {
    const char* name; // "" for the version
    const char* difference;
};
constexpr IdPart kIdParts[] = {{"", "another version"}, {"code", "other code"}, {"data", "other data"}};

// The version (for an empty `name`) or the value of the part named `name`; "" when the id has no such part.
std::string partOf(const std::string& id, const std::string& name) {
    // For "1.2+code.ab.data.cd" the empty name gives "1.2" and "code" gives "ab". An id without a
    // plus is all version.
    const size_t plus = id.find('+');
    if (name.empty()) return id.substr(0, plus);
    if (plus == std::string::npos) return {};
    std::istringstream fields(id.substr(plus + 1));
    std::string field, value;
    // Reading name and value in pairs keeps a value that happens to equal a name from being taken
    // for one.
    while (std::getline(fields, field, '.') && std::getline(fields, value, '.'))
        if (field == name) return value;
    return {};
}

// One file into a data digest: its name with the terminating zero and its size; its bytes follow.
void mixFileHead(uint64_t& hash, const std::string& name, uint64_t size) {
    mix(hash, name.c_str(), name.size() + 1);
    mix(hash, reinterpret_cast<const char*>(&size), sizeof size);
}

std::string hexOf(uint64_t hash) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

constexpr uint64_t kDigestStart = 0xcbf29ce484222325ull;

} // namespace

std::string dataDigest(std::vector<std::pair<std::string, std::string>> files) {
    std::sort(files.begin(), files.end());
    uint64_t hash = kDigestStart;
    for (const auto& [name, bytes] : files) {
        mixFileHead(hash, name, bytes.size());
        mix(hash, bytes.data(), bytes.size());
    }
    return hexOf(hash);
}

std::string buildIdWith(const std::string& version, const std::string& codeDigest,
                        const std::string& dataDigest) {
    return version + "+code." + codeDigest + ".data." + dataDigest;
}

std::string buildIdFor(const std::string& version, const std::string& codeDigest,
                       const std::string& dataFolder) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code failure;
    for (fs::recursive_directory_iterator it(dataFolder, failure), end; !failure && it != end;
         it.increment(failure))
        if (it->is_regular_file(failure)) files.push_back(it->path());
    std::sort(files.begin(), files.end());
    uint64_t hash = kDigestStart;
    for (const fs::path& file : files) {
        // Read a piece at a time: whatever lies in the folder, the digest holds no more of it in memory.
        std::ifstream in(file, std::ios::binary);
        mixFileHead(hash, fs::relative(file, dataFolder, failure).generic_string(),
                    fs::file_size(file, failure));
        char chunk[16384];
        while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
            mix(hash, chunk, static_cast<size_t>(in.gcount()));
    }
    return buildIdWith(version, codeDigest, hexOf(hash));
}

std::string buildDifference(const std::string& recorded, const std::string& ours) {
    std::vector<std::string> differences;
    for (const IdPart& part : kIdParts)
        if (partOf(recorded, part.name) != partOf(ours, part.name)) differences.push_back(part.difference);
    // Reached when the known parts agree but the ids still differ, as with an additional named
    // part.
    if (differences.empty() && recorded != ours) differences.push_back("another kind of build id");
    std::string words;
    for (size_t i = 0; i < differences.size(); ++i)
        words += (i == 0 ? "" : i + 1 == differences.size() ? " and " : ", ") + differences[i];
    return words;
}

} // namespace replay
