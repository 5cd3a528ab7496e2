#pragma once
// Runs the real `dodgeball` executable as a person's shell would, and collects what it printed.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace apptest {

struct Ran {
    int exitCode = -1;        // the exit status; -1 when it did not exit by itself
    int killedBy = 0;         // the signal that ended it, if one did
    bool interrupted = false; // the interrupting signal was sent while it still ran
    std::string out, err;
};

struct RunOptions {
    std::vector<std::pair<std::string, std::string>> environment; // set (or, with an empty value, unset)
    std::string interruptOnceOutputHas; // non-empty: send the signal as soon as standard output holds this
    std::string interruptOnceErrorHas;  // the same for standard error
    int interruptSignal = 2;            // SIGINT
    double interruptDelaySeconds = 0.0; // how long after the text shows the signal is sent
    // Non-empty: stop reading standard output, and close it, once it holds this (as `| head -1` does).
    std::string closeOutputOnceItHas;
    double giveUpAfterSeconds = 120.0; // then SIGKILL: the test fails, not hangs
};

Ran runBinary(const std::vector<std::string>& arguments, const RunOptions& options = {});
// The same for another program, named by its path.
Ran runProgram(const std::string& program, const std::vector<std::string>& arguments,
               const RunOptions& options = {});

// Options for running the game in a window: silent, and in a sanitizer build not failed by the window's
// system libraries' one-time allocations (our own code's leaks are checked by the headless runs).
RunOptions windowRunOptions();

} // namespace apptest
