#pragma once
// Where the window keeps its own recording of every run: a folder beside the progress file, holding the
// newest few runs, one file each, named by the time the run began so that their names sort by age.

#include <string>

namespace replay {

inline constexpr int kRecordingsKept = 10;

// A recording's name by the time a run begins: "run-<date>-<time>.dbreplay", in UTC, so names sort by age.
std::string recordingNameForNow();

// $XDG_DATA_HOME/dodgeball/replays (by default ~/.local/share/dodgeball/replays).
std::string recordingsFolder();

// Makes the folder if needed (owner only), removes the oldest recordings so that, with the new one, at most
// `kept` remain, and names the new one ("run-<date>-<time>.dbreplay"). Empty, with `error` set, when the
// folder cannot be made.
std::string newRecordingPath(const std::string& folder, std::string& error, int kept = kRecordingsKept);

} // namespace replay
