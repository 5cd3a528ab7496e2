#pragma once
// What every front end does alike as it starts: the run's seed and the scene data.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/Options.h"
#include "scene/SceneData.h"

namespace app {

// --seed's, else one from the clock.
uint64_t runSeed(const Options& options);

// The scene data the run plays with (the shipped files, each replaced by its namesake in --data's folder)
// and the build id a recording of it carries.
struct LoadedSceneData {
    std::unique_ptr<scene::SceneData> data; // null: it cannot be played, and `err` was told why
    std::string buildId;
};
LoadedSceneData loadSceneData(const Options& options, std::ostream& err);

} // namespace app
