#pragma once
// The game in a window, for a person at a display (or the autoplay player, with --autoplay).

namespace app {
struct Options;
}

namespace desktop {

// Plays until the window is closed (or, with --screenshot, until the picture is written); the exit code.
// A window that cannot be opened is an error (1, with the reason), and so is a progress file that cannot
// be used (a message screen says why).
int runDesktop(const app::Options& options);

} // namespace desktop
