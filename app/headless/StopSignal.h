#pragma once
// SIGINT and SIGTERM ask a headless run to stop: it finishes its frame, saves and exits cleanly.

namespace headless {

void catchStopSignals(); // from now on the two signals only raise the request
bool stopRequested();
void clearStopRequest(); // tests: run again after a stop

} // namespace headless
