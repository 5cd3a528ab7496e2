// Our float sine and cosine: as close to the true values as the C library's own, exact where it matters
// (zero, signs, NaN), and the ones every caller in the process gets, the physics library included.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <limits>

#include "platform/core/BitCast.h"
#include "platform/core/FloatTrigonometry.h"

namespace {

// How many floats lie between the two (0: the same float).
long long floatsApart(float a, float b) {
    const auto ordered = [](float f) {
        const auto bits = platform::bitCast<int32_t>(f);
        return bits < 0 ? static_cast<long long>(INT32_MIN) - bits : static_cast<long long>(bits);
    };
    return std::llabs(ordered(a) - ordered(b));
}

TEST(FloatTrigonometry, IsWithinOneFloatOfTheTrueValueOverTheAnglesAGameMakes) {
    long long worst = 0, differing = 0, compared = 0;
    for (float x = -2000.0f; x < 2000.0f; x += 0.00731f, ++compared) {
        // The double result rounded once is the true value's nearest float but for the rarest ties.
        const float sine = static_cast<float>(std::sin(static_cast<double>(x)));
        const float cosine = static_cast<float>(std::cos(static_cast<double>(x)));
        const long long apart =
            std::max(floatsApart(platform::sine(x), sine), floatsApart(platform::cosine(x), cosine));
        worst = std::max(worst, apart);
        differing += apart != 0;
    }
    EXPECT_LE(worst, 1);
    EXPECT_LT(differing * 100000, compared) << differing << " of " << compared << " not the nearest float";
}

TEST(FloatTrigonometry, KeepsTheExactValuesAndTheSpecialOnes) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(platform::sine(0.0f), 0.0f);
    EXPECT_TRUE(std::signbit(platform::sine(-0.0f)));
    EXPECT_EQ(platform::cosine(0.0f), 1.0f);
    EXPECT_EQ(platform::sine(1e-30f), 1e-30f);
    for (const float x : {inf, -inf, std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_TRUE(std::isnan(platform::sine(x)));
        EXPECT_TRUE(std::isnan(platform::cosine(x)));
    }
    // Far beyond any angle of the game it still answers a sine.
    EXPECT_LE(std::fabs(platform::sine(3e7f)), 1.0f);
    EXPECT_EQ(platform::sine(3e7f), static_cast<float>(std::sin(3e7)));
}

TEST(FloatTrigonometry, AreTheProcesssSinfAndCosfForEveryCaller) {
    // What a shared library's call resolves to: the physics library's sines are ours too.
    EXPECT_EQ(dlsym(RTLD_DEFAULT, "sinf"), reinterpret_cast<void*>(&::sinf));
    EXPECT_EQ(dlsym(RTLD_DEFAULT, "cosf"), reinterpret_cast<void*>(&::cosf));
    volatile float x = 0.7f;
    EXPECT_EQ(::sinf(x), platform::sine(x));
    EXPECT_EQ(::cosf(x), platform::cosine(x));
}

} // namespace
