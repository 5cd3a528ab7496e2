#include "app/headless/Headless.h"

#include <ostream>

#include "app/Options.h"
#include "app/SaveChoice.h"
#include "app/StartUp.h"
#include "app/balance/StartingSave.h"
#include "app/headless/GameSession.h"
#include "app/headless/ResultLines.h"
#include "app/headless/StopSignal.h"
#include "app/replay/HeadlessReplay.h"
#include "app/replay/RecordingFile.h"
#include "game/core/GameController.h"
#include "platform/input/Pointer.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/MemoryStore.h"
#include "scene/SceneData.h"

namespace headless {

namespace {

// A match ends only by knock-outs; one that has not ended after this long never will, and a run that
// would otherwise play on forever says so instead.
constexpr double kLongestMatchSeconds = 30.0 * 60.0;

} // namespace

int runHeadless(const app::Options& options, std::ostream& out, std::ostream& err) {
    if (!options.screenshotPath.empty()) {
        err << "dodgeball: --screenshot needs a window, and this run has none\n";
        return 2;
    }
    const app::LoadedSceneData loaded = app::loadSceneData(options, err);
    if (!loaded.data) return 1;
    const scene::SceneData& data = *loaded.data;
    // A replay plays on its own recorded save, in memory: the player's progress is never touched.
    if (!options.replayPath.empty())
        return replay::playHeadless(options.replayPath, data, loaded.buildId, out, err);
    // A later level starts as a balance study's career does, so that any career of a study can be played
    // again from its seed, skill and starting level.
    std::unique_ptr<platform::KeyValueStore> store =
        options.fromLevel > 1 ? balance::startingSave(data.levels, options.fromLevel)
                              : app::chooseSave(options, true, err).store;
    if (!store) return 1;
    const uint64_t seed = app::runSeed(options);

    catchStopSignals();
    // Taken before the game starts on the save, and only for a recording: a long history makes it large.
    const std::vector<replay::StoredValue> startingSave =
        options.recordPath.empty() ? std::vector<replay::StoredValue>() : replay::startingSaveOf(*store);
    GameSession session(data, std::move(store), seed,
                        bot::settingsFor(options.skill.value_or(bot::Skill::Average)));
    std::unique_ptr<replay::RecordingFile> recording;
    if (!options.recordPath.empty()) {
        std::string error;
        replay::Header header = replay::headerFor(seed, session.world().pointer().screenSize(), "headless");
        header.buildId = loaded.buildId;
        recording = replay::RecordingFile::start(options.recordPath, header, startingSave, session.world(),
                                                 session.scene().ball, error);
        if (!recording) {
            err << "dodgeball: " << error << "\n";
            return 1;
        }
        session.setFrameHook(&recording->recorder());
    }
    Tally tally;
    double lastResultAt = session.world().time();
    int exitCode = 0;
    while (!stopRequested() && (!options.stages || tally.stages() < *options.stages)) {
        const Finished finished = session.frame();
        tally.count(finished);
        if (finished.match) {
            lastResultAt = session.world().time();
            if (!options.quiet) printMatch(out, *finished.match);
        }
        if (finished.stage && !options.quiet) printStage(out, *finished.stage);
        if (session.world().time() - lastResultAt > kLongestMatchSeconds) {
            err << "dodgeball: no match has ended in " << kLongestMatchSeconds / 60.0
                << " minutes of play; the game is stuck at level " << session.game().Lvl << "\n";
            exitCode = 1;
            break;
        }
    }
    // A purchase whose roulette still runs is completed before the save, never stored half done.
    session.game().FlushForQuit();
    if (session.store().flush() == false) {
        err << "dodgeball: the progress could not be saved to " << options.savePath << "\n";
        exitCode = 1;
    }
    if (recording && !recording->finish()) {
        err << "dodgeball: " << recording->error() << "\n";
        exitCode = 1;
    }
    printSummary(out, tally, session.game(), seed);
    out.flush();
    return exitCode;
}

} // namespace headless
