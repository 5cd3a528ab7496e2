#pragma once
// A screen with one message and nothing to play, for a game that cannot start (its progress file is in
// use by another running game, or cannot be used): it stays up until the window is closed.

#include <string>

namespace app {
struct Options;
}

namespace desktop {

class Window;

// Shows `message` until the player closes the window, or presses Escape or Enter (with --screenshot: draws
// the frames asked for and writes the picture). Always answers 1: the game did not run.
int showMessageUntilClosed(Window& window, const std::string& message, const app::Options& options);

} // namespace desktop
