#pragma once
// The run's random numbers: one seeded generator; tests can script the values draws return.

#include <cstdint>
#include <deque>
#include <random>

namespace platform {

class Random {
  public:
    explicit Random(uint64_t seed);
    void reseed(uint64_t seed);
    int range(int min, int max);       // uniform in [min, max); min when max <= min
    float range(float min, float max); // uniform in [min, max], both ends included

    // Scripted values are returned, in order, by the next draws (clamped into the draw's range).
    void scriptInts(std::initializer_list<int> values);
    void scriptFloats(std::initializer_list<float> values);
    bool scriptEmpty() const { return scriptedInts_.empty() && scriptedFloats_.empty(); }

  private:
    uint64_t below(uint64_t span); // uniform in [0, span), span > 0

    std::mt19937_64 engine_; // its bits are fixed by the C++ standard for every seed
    std::deque<int> scriptedInts_;
    std::deque<float> scriptedFloats_;
};

} // namespace platform
