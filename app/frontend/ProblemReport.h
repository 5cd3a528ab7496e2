#pragma once
// REPORT A PROBLEM, beside the privacy policy that says what a recording holds: for a front end that can
// hand the player a file (the browser), the privacy panel shows it, and its press calls `download` with the
// run's recording, the file a problem report needs. A phone, with no keys and no room beside its canvas,
// reaches it there too; a front end that cannot hand over a file leaves it hidden.

#include <functional>

#include "scene/Scene.h"

namespace frontend {

void offerProblemReport(const scene::Scene& scene, std::function<void()> download);

} // namespace frontend
