#pragma once
// A build's identity as replays know it: the game's version and a digest of the scene data it plays with.
// A replay plays only on the build id it was recorded with; with other data the same input is another game.

#include <string>

namespace replay {

// "<version>+data.<16 hex digits>", over every file's name and bytes in `dataFolder`, in name order.
std::string buildIdFor(const std::string& version, const std::string& dataFolder);

} // namespace replay
