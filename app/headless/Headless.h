#pragma once
// The game without a window: the autoplay player plays, unthrottled, and every finished match and stage
// is reported on one line each, then a summary.

#include <iosfwd>

namespace app {
struct Options;
}

namespace headless {

// Runs until the stages asked for are finished or a stop signal arrives; 0 on a normal end.
int runHeadless(const app::Options& options, std::ostream& out, std::ostream& err);

} // namespace headless
