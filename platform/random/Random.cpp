#include "platform/random/Random.h"

#include <algorithm>

namespace platform {

// A uniform integer in [0, span): the generator's 64 bits, redrawn while they fall in the incomplete last
// block of `span` values, so that every result is equally likely. The standard library's distributions
// are not used: their algorithms differ between standard libraries, and a seed must mean one game
// everywhere.
uint64_t Random::below(uint64_t span) {
    const uint64_t incomplete = (0 - span) % span; // 2^64 mod span
    uint64_t bits = engine_();
    while (bits < incomplete)
        bits = engine_();
    return bits % span;
}

Random::Random(uint64_t seed) : engine_(seed) {}

void Random::reseed(uint64_t seed) { engine_.seed(seed); }

int Random::range(int min, int max) {
    if (max <= min) return min;
    if (!scriptedInts_.empty()) {
        const int v = scriptedInts_.front();
        scriptedInts_.pop_front();
        return std::clamp(v, min, max - 1);
    }
    const auto span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(below(span)));
}

float Random::range(float min, float max) {
    if (max < min) std::swap(min, max);
    if (!scriptedFloats_.empty()) {
        const float v = scriptedFloats_.front();
        scriptedFloats_.pop_front();
        return std::clamp(v, min, max);
    }
    // 24 random bits over [0, 2^24] inclusive, so both ends can come up.
    const auto bits = below((uint64_t{1} << 24) + 1);
    return min + (max - min) * (static_cast<float>(bits) / static_cast<float>(1u << 24));
}

void Random::scriptInts(std::initializer_list<int> values) {
    scriptedInts_.insert(scriptedInts_.end(), values.begin(), values.end());
}

void Random::scriptFloats(std::initializer_list<float> values) {
    scriptedFloats_.insert(scriptedFloats_.end(), values.begin(), values.end());
}

} // namespace platform
