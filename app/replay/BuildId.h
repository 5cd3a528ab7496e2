#pragma once
// A build's identity as replays know it: the game's version, a digest of the code that decides a seeded
// game and a digest of the scene data it plays with. A replay plays only on the build id it was recorded
// with; with other code or data the same input is another game.

#include <string>
#include <utility>
#include <vector>

namespace replay {

// 16 hex digits over the code that decides a seeded game, made by the build (cmake/CodeDigest.cmake says
// which code and why) whenever that code changes.
const char* codeDigest();

// "<version>+code.<codeDigest>.data.<16 hex digits>", the data's digest over every file's name and bytes in
// `dataFolder`, in name order. The data is read when the game runs, so it is hashed then.
std::string buildIdFor(const std::string& version, const std::string& codeDigest,
                       const std::string& dataFolder);

// The data part of a build id: a digest over each file's name (relative to the data folder) and bytes, in
// name order, as buildIdFor makes it.
std::string dataDigest(std::vector<std::pair<std::string, std::string>> files);
std::string buildIdWith(const std::string& version, const std::string& codeDigest,
                        const std::string& dataDigest);

// What differs between two build ids, in words ("other code", "other data and another version"); empty
// when they are the same. An id in another form (an older build's) differs in every part it lacks.
std::string buildDifference(const std::string& recorded, const std::string& ours);

} // namespace replay
