#pragma once
// The study's progress on the terminal: careers done of all, the rate, the time left. On a terminal the
// bar is redrawn in place; into a file or pipe a line is written at every tenth of the way.

#include <chrono>
#include <iosfwd>
#include <string>

namespace balance {

class ProgressBar {
  public:
    ProgressBar(std::ostream& out, bool onTerminal);
    void show(int done, int total);
    void finish(); // ends the bar's line

  private:
    std::ostream& out_;
    const bool onTerminal_;
    const std::chrono::steady_clock::time_point start_;
    int lastTenth_ = -1;
    bool drawn_ = false;
};

// "1h02m", "3m05s", "42s".
std::string durationText(double seconds);

} // namespace balance
