#pragma once
// The game in a window, for a person at a display (or the autoplay player, with --autoplay).

#include <optional>

struct Options;

// Plays until the window is closed (or, with --screenshot, until the picture is written). Empty when no
// window could be opened, so that the caller can play without one; otherwise the exit code.
std::optional<int> runDesktop(const Options& options);
