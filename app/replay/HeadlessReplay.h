#pragma once
// Plays a replay file without a window, as fast as the machine allows, and says whether it was the same
// game: exit 0 when every digest matched, 3 where the runs part, 2 for a file that cannot be played.

#include <iosfwd>
#include <string>

namespace scene {
struct SceneData;
}

namespace replay {

struct Recording;

// Why `recording` cannot be played by the build `buildId`, or empty.
std::string refusalFor(const Recording& recording, const std::string& buildId);

int playHeadless(const std::string& path, const scene::SceneData& data, const std::string& buildId,
                 std::ostream& out, std::ostream& err);

} // namespace replay
