/*
 * Builds a complete replay file by copying the sink's bytes and appending the recorder's
 * provisional ending.
 */
#include "app/replay/MemoryRecording.h"

namespace replay {

std::vector<uint8_t> MemoryRecording::wholeFileNow() {
    std::vector<uint8_t> file = sink_.bytes;
    const std::vector<uint8_t> ending = recorder_.endingNow();
    file.insert(file.end(), ending.begin(), ending.end());
    return file;
}

} // namespace replay
