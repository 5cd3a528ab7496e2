#include "app/headless/StopSignal.h"

#include <csignal>

namespace headless {

namespace {

volatile std::sig_atomic_t requested = 0;

void onStopSignal(int) { requested = 1; }

} // namespace

void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool stopRequested() { return requested != 0; }

void clearStopRequest() { requested = 0; }

} // namespace headless
