/*
 * Draws the study's progress from the counts passed to show, with the rate and time left worked
 * out from the time since the bar was made. finish closes a line drawn in place. Nothing here is
 * locked, so calls must not overlap.
 */
#include "app/balance/ProgressBar.h"

#include <cstdio>
#include <ostream>

namespace balance {

namespace {
constexpr int kBarWidth = 30;
}

// Rounds to whole seconds before choosing the form, so 59.6 becomes "1m00s" and not "60s".
std::string durationText(double seconds) {
    const long s = static_cast<long>(seconds + 0.5);
    char text[32];
    if (s >= 3600)
        std::snprintf(text, sizeof text, "%ldh%02ldm", s / 3600, s / 60 % 60);
    else if (s >= 60)
        std::snprintf(text, sizeof text, "%ldm%02lds", s / 60, s % 60);
    else
        std::snprintf(text, sizeof text, "%lds", s);
    return text;
}

ProgressBar::ProgressBar(std::ostream& out, bool onTerminal)
    : out_(out), onTerminal_(onTerminal), start_(std::chrono::steady_clock::now()) {}

void ProgressBar::show(int done, int total) {
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    // lastTenth_ starts at -1, so the first call writes a line even at 0. With 40 careers, 4 to 7
    // done all give tenth 1 and only the first of them is written.
    const int tenth = total > 0 ? done * 10 / total : 10;
    if (!onTerminal_ && tenth == lastTenth_) return;
    lastTenth_ = tenth;
    const double rate = elapsed > 0 ? done / elapsed : 0.0;
    const std::string left = rate > 0 ? durationText((total - done) / rate) : "?";
    const int filled = total > 0 ? done * kBarWidth / total : kBarWidth;
    char line[160];
    std::snprintf(line, sizeof line, "[%s%s] %d/%d careers, %.2f/s, %s left",
                  std::string(filled, '#').c_str(), std::string(kBarWidth - filled, '.').c_str(), done, total,
                  rate, left.c_str());
    // A new line may be shorter than the last; the escape code clears what would remain of it.
    if (onTerminal_)
        out_ << "\r" << line << "\x1b[K" << std::flush;
    else
        out_ << line << std::endl;
    drawn_ = true;
}

void ProgressBar::finish() {
    if (onTerminal_ && drawn_) out_ << "\n" << std::flush;
    drawn_ = false;
}

} // namespace balance
