/*
 * Loads a recording, refuses it if it is unreadable or from another build, and otherwise drives a
 * game session with it until the playback is finished. The session starts from the recording's
 * seed and starting save, and the hook must be set before the first frame so that recorded input
 * and frame times take over from there.
 */
#include "app/replay/HeadlessReplay.h"

#include <ostream>

#include "app/headless/GameSession.h"
#include "app/replay/BuildId.h"
#include "app/replay/Playback.h"
#include "app/replay/ReplayReader.h"
#include "platform/services/Services.h"
#include "platform/store/MemoryStore.h"

namespace replay {

std::string refusalFor(const Recording& recording, const std::string& buildId) {
    if (recording.header.buildId == buildId) return {};
    return "it was recorded by build " + recording.header.buildId + ", and this is build " + buildId + " (" +
           buildDifference(recording.header.buildId, buildId) + ": the same input would play another game)";
}

int playHeadless(const std::string& path, const scene::SceneData& data, const std::string& buildId,
                 std::ostream& out, std::ostream& err) {
    ReadResult read = readReplayFile(path);
    std::string refusal = read.recording ? refusalFor(*read.recording, buildId) : read.error;
    if (!refusal.empty()) {
        err << "dodgeball: cannot replay " << path << ": " << refusal << "\n";
        return 2;
    }
    const Recording& recording = *read.recording;
    // The playback keeps a reference to the recording and works on the session's world, so both
    // are declared before it and outlive it.
    headless::GameSession session(data, storeFor(recording), recording.header.seed, bot::BotSettings{});
    Playback playback(recording, session.world(), session.scene());
    session.setFrameHook(&playback);
    // The playback finishes at its last frame or at the first difference; a recording without
    // frames skips the loop.
    while (!playback.finished())
        session.frame();
    const Verdict& verdict = playback.verdict();
    (verdict.exitCode() == 0 ? out : err) << verdict.describe() << std::endl;
    return verdict.exitCode();
}

} // namespace replay
