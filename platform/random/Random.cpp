#include "platform/random/Random.h"

#include <algorithm>

namespace platform {

Random::Random(uint64_t seed) : engine_(seed) {}

void Random::reseed(uint64_t seed) { engine_.seed(seed); }

int Random::range(int min, int max) {
    if (max <= min) return min;
    if (!scriptedInts_.empty()) {
        const int v = scriptedInts_.front();
        scriptedInts_.pop_front();
        return std::clamp(v, min, max - 1);
    }
    return std::uniform_int_distribution<int>(min, max - 1)(engine_);
}

float Random::range(float min, float max) {
    if (max < min) std::swap(min, max);
    if (!scriptedFloats_.empty()) {
        const float v = scriptedFloats_.front();
        scriptedFloats_.pop_front();
        return std::clamp(v, min, max);
    }
    // 24 random bits over [0, 2^24] inclusive, so both ends can come up.
    const auto bits = std::uniform_int_distribution<uint32_t>(0, 1u << 24)(engine_);
    return min + (max - min) * (static_cast<float>(bits) / static_cast<float>(1u << 24));
}

void Random::scriptInts(std::initializer_list<int> values) {
    scriptedInts_.insert(scriptedInts_.end(), values.begin(), values.end());
}

void Random::scriptFloats(std::initializer_list<float> values) {
    scriptedFloats_.insert(scriptedFloats_.end(), values.begin(), values.end());
}

} // namespace platform
