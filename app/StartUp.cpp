/*
 * Settles the run's seed and loads its scene data, turning an exception from the loading into a
 * message and a null `data`.
 */
#include "app/StartUp.h"

#include <chrono>
#include <exception>
#include <ostream>

#include "app/replay/RecordingFile.h"

namespace app {

uint64_t runSeed(const Options& options) {
    return options.seed.value_or(
        static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

LoadedSceneData loadSceneData(const Options& options, std::ostream& err) {
    LoadedSceneData loaded;
    try {
        const scene::SceneDataTexts texts =
            scene::readSceneDataTexts(DODGEBALL_DATA_DIR, "", options.dataDir);
        loaded.data = std::make_unique<scene::SceneData>(scene::parseSceneData(texts));
        loaded.buildId = replay::buildIdOf(texts);
    } catch (const std::exception& refused) {
        err << "dodgeball: the scene data cannot be played:\n" << refused.what() << "\n";
        // buildIdOf may throw after `data` was set; the reset makes null mean failure in that case
        // too.
        loaded.data.reset();
    }
    return loaded;
}

} // namespace app
