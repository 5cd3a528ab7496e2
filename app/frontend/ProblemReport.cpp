/*
 * Connects the caller's action to the scene's report button before showing it, so the visible
 * button already has its listener.
 */
#include "app/frontend/ProblemReport.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/ui/Ui.h"

namespace frontend {

void offerProblemReport(const scene::Scene& scene, std::function<void()> download) {
    scene.reportProblem->addListener(std::move(download));
    scene.reportProblem->gameObject().setActive(true);
}

} // namespace frontend
