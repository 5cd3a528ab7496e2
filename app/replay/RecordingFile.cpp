/*
 * Builds the header of a recording and keeps a file sink and its recorder together for one run.
 * start() opens the sink first and adds the recorder only if that worked, so an object handed to a
 * caller holds both. finish() ends the recorder and reports its writer's state, and error() words
 * the sink's reason.
 */
#include "app/replay/RecordingFile.h"

#include "app/replay/BuildId.h"
#include "scene/SceneData.h"

namespace replay {

const std::string& thisBuildId() {
    // Worked out on the first call only; later calls return a reference to the same string.
    static const std::string id = buildIdFor(DODGEBALL_VERSION, codeDigest(), DODGEBALL_DATA_DIR);
    return id;
}

std::string buildIdOf(const scene::SceneDataTexts& texts) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const scene::DataText* file : texts.files())
        files.emplace_back(file->name, file->text);
    return buildIdWith(DODGEBALL_VERSION, codeDigest(), dataDigest(std::move(files)));
}

Header headerFor(uint64_t seed, platform::Vec2 screen, std::string frontEnd) {
    Header header;
    header.buildId = thisBuildId();
    header.seed = seed;
    // A cast from a negative float to unsigned is undefined, so sizes are raised to 1 first: 0.5
    // gives 1, 1280.7 gives 1280, and NaN gives 1 because std::max keeps its first argument.
    header.width = static_cast<uint32_t>(std::max(1.0f, screen.x));
    header.height = static_cast<uint32_t>(std::max(1.0f, screen.y));
    header.frontEnd = std::move(frontEnd);
    return header;
}

std::unique_ptr<RecordingFile> RecordingFile::start(const std::string& path, const Header& header,
                                                    const std::vector<StoredValue>& startingSave,
                                                    platform::World& world, const BallController* ball,
                                                    std::string& error) {
    std::unique_ptr<RecordingFile> file(new RecordingFile(path));
    if (!file->sink_.ok()) {
        error = "the replay " + path + " cannot be written: " + file->sink_.error();
        return nullptr;
    }
    // The recorder is given this object's own sink_, which is declared before recorder_ and so is
    // destroyed after it.
    file->recorder_ = std::make_unique<Recorder>(file->sink_, header, startingSave, world, ball);
    return file;
}

bool RecordingFile::finish() {
    recorder_->finish();
    return !recorder_->writer().failed();
}

std::string RecordingFile::error() const {
    return "the replay " + sink_.path() + " could not be written in full: " + sink_.error();
}

} // namespace replay
