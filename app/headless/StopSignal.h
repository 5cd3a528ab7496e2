#pragma once
// SIGINT, SIGTERM, SIGHUP and SIGPIPE ask a headless run to stop: it finishes its frame, saves and exits
// cleanly.

namespace headless {

void catchStopSignals(); // from now on these signals only raise the request
bool stopRequested();
void clearStopRequest(); // tests: run again after a stop

} // namespace headless
