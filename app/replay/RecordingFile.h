#pragma once
// A recording written to a file as the game goes: the sink and the recorder that a front end keeps beside
// its game, and the build id both front ends put into the header.

#include <memory>
#include <string>

#include "app/replay/ByteSink.h"
#include "app/replay/Recorder.h"

namespace scene {
struct SceneDataTexts;
}

namespace replay {

// This build's id: the game's version, its code and its scene data.
const std::string& thisBuildId();
// The build id of a run that plays these data files; with the shipped data, thisBuildId().
std::string buildIdOf(const scene::SceneDataTexts& texts);
// A header for a run of this build.
Header headerFor(uint64_t seed, platform::Vec2 screen, std::string frontEnd);

class RecordingFile {
  public:
    // Starts writing to `path`; null with `error` set (one line) when the file cannot be written.
    static std::unique_ptr<RecordingFile> start(const std::string& path, const Header& header,
                                                const std::vector<StoredValue>& startingSave,
                                                platform::World& world, const BallController* ball,
                                                std::string& error);
    Recorder& recorder() { return *recorder_; }
    const std::string& path() const { return sink_.path(); }
    // The run ended normally; false (with the reason in error()) if the recording could not be written.
    bool finish();
    std::string error() const;

  private:
    explicit RecordingFile(const std::string& path) : sink_(path) {}
    FileSink sink_;
    std::unique_ptr<Recorder> recorder_;
};

} // namespace replay
