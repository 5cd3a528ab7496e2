#pragma once
// The game's sound effects, made from tones and noise when the game starts: no sound files to ship or load.

#include <vector>

#include "platform/services/Services.h"

namespace desktop {

inline constexpr int kSampleRate = 44100;

// Mono samples in [-1, 1] at kSampleRate, starting and ending quietly so that no effect clicks.
std::vector<float> synthesize(platform::SoundEffect effect);

} // namespace desktop
