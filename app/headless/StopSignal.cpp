#include "app/headless/StopSignal.h"

#include <csignal>
#include <initializer_list>

namespace headless {

namespace {

volatile std::sig_atomic_t requested = 0;

void onStopSignal(int) { requested = 1; }

} // namespace

void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // A closed terminal and a closed output pipe (`| head -1`) end the run like an interrupt: the output
    // that can no longer be written is dropped, and the progress is still saved.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE})
        sigaction(signal, &action, nullptr);
}

bool stopRequested() { return requested != 0; }

void clearStopRequest() { requested = 0; }

} // namespace headless
