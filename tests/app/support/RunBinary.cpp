/*
 * Starts a program as a child process with both its outputs on pipes, reads the two together until
 * they end or are given up, then reaps the child and reports its exit status or the signal that
 * ended it. The reading loop also times what the options ask for: a signal once some text has
 * shown, an early close of standard output, and a kill at the time limit. Reaping comes last, so
 * the process id still belongs to the child whenever a signal is sent.
 */
#include "app/support/RunBinary.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <stdexcept>

namespace apptest {

namespace {

// Takes one read of at most 4096 bytes; longer output arrives over further rounds of the loop.
// Zero bytes mean the end of the output and clear `open`, while a failed read leaves it set.
void readAvailable(int fd, std::string& into, bool& open) {
    char buffer[4096];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0)
        into.append(buffer, static_cast<size_t>(n));
    else if (n == 0)
        open = false;
}

} // namespace

Ran runBinary(const std::vector<std::string>& arguments, const RunOptions& options) {
    return runProgram(DODGEBALL_BINARY, arguments, options);
}

Ran runProgram(const std::string& program, const std::vector<std::string>& arguments,
               const RunOptions& options) {
    int outPipe[2], errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) throw std::runtime_error("pipe failed");
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        dup2(outPipe[1], STDOUT_FILENO);
        dup2(errPipe[1], STDERR_FILENO);
        close(outPipe[0]);
        close(errPipe[0]);
        const int devNull = open("/dev/null", O_RDONLY);
        if (devNull >= 0) dup2(devNull, STDIN_FILENO);
        // This runs after the fork, so the test process keeps its own environment.
        for (const auto& [name, value] : options.environment) {
            if (value.empty())
                unsetenv(name.c_str());
            else
                setenv(name.c_str(), value.c_str(), 1);
        }
        std::vector<char*> argv;
        std::string name = program;
        argv.push_back(name.data());
        // argv holds pointers into `name` and `copies`, so both must stay unchanged until execv.
        // They are copies because execv takes pointers to writable characters.
        std::vector<std::string> copies = arguments;
        for (std::string& argument : copies)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached only when execv failed. _exit skips the exit handlers and the buffered output
        // inherited from the test process.
        _exit(127);
    }
    // The parent has to give up its write ends, or its reads would never see the end of the
    // output.
    close(outPipe[1]);
    close(errPipe[1]);

    Ran ran;
    const auto start = std::chrono::steady_clock::now();
    bool outOpen = true, errOpen = true, signalled = false, killed = false;
    std::optional<std::chrono::steady_clock::time_point> interruptAt;
    while (outOpen || errOpen) {
        pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
        // Waits at most 50 ms, so that the interrupt delay and the time limit are still checked
        // while the child prints nothing.
        poll(fds, 2, 50);
        if (outOpen && (fds[0].revents & (POLLIN | POLLHUP))) readAvailable(outPipe[0], ran.out, outOpen);
        if (errOpen && (fds[1].revents & (POLLIN | POLLHUP))) readAvailable(errPipe[0], ran.err, errOpen);
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const auto shows = [](const std::string& wanted, const std::string& printed) {
            return !wanted.empty() && printed.find(wanted) != std::string::npos;
        };
        if (!interruptAt &&
            (shows(options.interruptOnceOutputHas, ran.out) || shows(options.interruptOnceErrorHas, ran.err)))
            interruptAt = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(options.interruptDelaySeconds));
        if (!signalled && interruptAt && std::chrono::steady_clock::now() >= *interruptAt) {
            // Its output still open: the program is still running (it closes both as it exits).
            ran.interrupted = outOpen && errOpen;
            kill(child, options.interruptSignal);
            signalled = true;
        }
        if (outOpen && !options.closeOutputOnceItHas.empty() &&
            ran.out.find(options.closeOutputOnceItHas) != std::string::npos) {
            close(outPipe[0]);
            outOpen = false;
            // poll passes over a negative descriptor, and the close after the loop is skipped for
            // it.
            outPipe[0] = -1;
        }
        if (!killed && elapsed >= options.giveUpAfterSeconds) {
            kill(child, SIGKILL);
            killed = true;
        }
    }
    if (outPipe[0] >= 0) close(outPipe[0]);
    close(errPipe[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status)) ran.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) ran.killedBy = WTERMSIG(status);
    return ran;
}

RunOptions windowRunOptions() {
    RunOptions options;
    options.environment = {{"SDL_AUDIODRIVER", "dummy"}, {"LSAN_OPTIONS", "detect_leaks=0"}};
    return options;
}

} // namespace apptest
