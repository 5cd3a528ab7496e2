// Our float trigonometry: as close to the true values as the C library's own, exact where it matters
// (zeros, signs, the axes, NaN), and the one every caller in the process gets, the physics library included.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <limits>
#include <utility>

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

struct Closeness {
    long long worst = 0, differing = 0, compared = 0;
    // Against the double result rounded once: the true value's nearest float but for the rarest ties.
    void compare(float ours, double truth) {
        const long long apart = floatsApart(ours, static_cast<float>(truth));
        worst = std::max(worst, apart);
        differing += apart != 0;
        ++compared;
    }
};

void expectClose(const Closeness& c, const char* what) {
    EXPECT_LE(c.worst, 1) << what;
    EXPECT_LT(c.differing * 100000, c.compared)
        << what << ": " << c.differing << " of " << c.compared << " not the nearest float";
}

TEST(FloatTrigonometry, IsWithinOneFloatOfTheTrueValueOverTheAnglesAGameMakes) {
    Closeness sine, cosine, tangent, arctangent, arcsine, arccosine, angle;
    for (float x = -2000.0f; x < 2000.0f; x += 0.00731f) {
        sine.compare(platform::sine(x), std::sin(static_cast<double>(x)));
        cosine.compare(platform::cosine(x), std::cos(static_cast<double>(x)));
        tangent.compare(platform::tangent(x), std::tan(static_cast<double>(x)));
        arctangent.compare(platform::arctangent(x), std::atan(static_cast<double>(x)));
    }
    for (float x = -1.0f; x <= 1.0f; x += 1.0f / 65536.0f) {
        arcsine.compare(platform::arcsine(x), std::asin(static_cast<double>(x)));
        arccosine.compare(platform::arccosine(x), std::acos(static_cast<double>(x)));
    }
    // Every quadrant, from nearly along an axis to far from the origin.
    for (float y = -50.0f; y <= 50.0f; y += 0.173f)
        for (float x = -50.0f; x <= 50.0f; x += 0.391f)
            angle.compare(platform::arctangent2(y, x),
                          std::atan2(static_cast<double>(y), static_cast<double>(x)));
    expectClose(sine, "sine");
    expectClose(cosine, "cosine");
    expectClose(tangent, "tangent");
    expectClose(arctangent, "arctangent");
    expectClose(arcsine, "arcsine");
    expectClose(arccosine, "arccosine");
    expectClose(angle, "arctangent2");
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
    constexpr float pi = 3.14159265f, halfPi = 1.57079633f;
    EXPECT_TRUE(std::signbit(platform::arcsine(-0.0f)));
    EXPECT_TRUE(std::signbit(platform::arctangent(-0.0f)));
    EXPECT_EQ(platform::arctangent(-inf), -halfPi);
    EXPECT_TRUE(std::isnan(platform::tangent(inf)));
    EXPECT_EQ(platform::arcsine(1.0f), halfPi);
    EXPECT_EQ(platform::arccosine(1.0f), 0.0f);
    EXPECT_EQ(platform::arccosine(-1.0f), pi);
    EXPECT_TRUE(std::isnan(platform::arcsine(1.5f)));
    EXPECT_TRUE(std::isnan(platform::arccosine(-1.5f)));
    struct Case {
        float y, x, angle;
    };
    for (const Case c :
         {Case{0.0f, -1.0f, pi}, Case{-0.0f, -1.0f, -pi}, Case{-0.0f, 1.0f, -0.0f}, Case{1.0f, 0.0f, halfPi},
          Case{-1.0f, -0.0f, -halfPi}, Case{-1.0f, -1.0f, -3.0f * pi / 4.0f}, Case{inf, inf, pi / 4.0f}}) {
        EXPECT_EQ(platform::arctangent2(c.y, c.x), c.angle) << c.y << ", " << c.x;
        EXPECT_EQ(std::signbit(platform::arctangent2(c.y, c.x)), std::signbit(c.angle)) << c.y << ", " << c.x;
    }
    // Far beyond any angle of the game it still answers a sine.
    EXPECT_LE(std::fabs(platform::sine(3e7f)), 1.0f);
    EXPECT_EQ(platform::sine(3e7f), static_cast<float>(std::sin(3e7)));
}

TEST(FloatTrigonometry, AreTheOnesEveryCallerInTheProcessGets) {
    // What a shared library's call resolves to: the physics library's sines are ours too.
    for (const auto& [name, ours] : {std::pair{"sinf", reinterpret_cast<void*>(&::sinf)},
                                     {"cosf", reinterpret_cast<void*>(&::cosf)},
                                     {"tanf", reinterpret_cast<void*>(&::tanf)},
                                     {"atanf", reinterpret_cast<void*>(&::atanf)},
                                     {"acosf", reinterpret_cast<void*>(&::acosf)},
                                     {"asinf", reinterpret_cast<void*>(&::asinf)},
                                     {"atan2f", reinterpret_cast<void*>(&::atan2f)}})
        EXPECT_EQ(dlsym(RTLD_DEFAULT, name), ours) << name;
    volatile float x = 0.7f;
    EXPECT_EQ(::sinf(x), platform::sine(x));
    EXPECT_EQ(::cosf(x), platform::cosine(x));
}

} // namespace
